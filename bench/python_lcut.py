#!/usr/bin/env python3
"""kavu.lcut over a large text against `kavu seg` over the same text.

    python3 bench/python_lcut.py --build build [--mb 10] [--corpus FILE]

The text is the words of the tagged corpus (GBK, `word/tag` tokens), joined
back into lines and repeated up to the size asked for, in UTF-8; without the
corpus a few sentences are repeated. Both sides run the tagged segmentation on one
thread (kavu seg: engine mode 1; kavu.lcut: mode 3) with the default
dictionaries of BUILD/lib; `kavu seg` is
timed as a whole process writing its words to /dev/null, lcut inside this
process (the library already loaded). The words of both must agree.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_CORPUS = os.path.join(HERE, "..", "..", "shared", "corpus", "pfr199801-train.txt")
FALLBACK = "我们爱北京天安门。研究生命的起源，他说的确实在理。2024年1月，KAVU发布了0.1版。\n"


def corpus_lines(path):
    with open(path, "rb") as file:
        for raw in file:
            tokens = raw.decode("gbk", "replace").split()
            words = [token.rsplit("/", 1)[0].lstrip("[") for token in tokens[1:] if "/" in token]
            if words:
                yield "".join(words) + "\n"


def make_text(megabytes, corpus):
    lines = list(corpus_lines(corpus)) if os.path.exists(corpus) else [FALLBACK]
    target = megabytes * 1024 * 1024
    pieces, size = [], 0
    while size < target:
        for line in lines:
            pieces.append(line)
            size += len(line.encode("utf-8"))
            if size >= target:
                break
    return "".join(pieces)


def against_cli(build, text, lcut):
    """(seconds of lcut(text), seconds of `kavu seg` over the same text,
    whether their words agree), each the best of three runs taken in turn
    (the machine is shared)."""
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as file:
        file.write(text)
        path = file.name
    try:
        python_seconds = cli_seconds = float("inf")
        for _ in range(3):
            start = time.perf_counter()
            words = lcut(text)
            python_seconds = min(python_seconds, time.perf_counter() - start)

            start = time.perf_counter()
            done = subprocess.run([os.path.join(build, "bin", "kavu"), "seg", "-q", "--format", "words",
                                   path], stdout=subprocess.PIPE, check=True)
            cli_seconds = min(cli_seconds, time.perf_counter() - start)
    finally:
        os.unlink(path)
    own_words = [word for word in words if not word.isspace()]
    return python_seconds, cli_seconds, done.stdout.decode("utf-8").split() == own_words


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    parser.add_argument("--mb", type=int, default=10)
    parser.add_argument("--corpus", default=DEFAULT_CORPUS)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    os.environ["KAVU_LIBRARY"] = os.path.join(build, "lib", "libKAVU.so")
    sys.path.insert(0, os.path.join(HERE, "..", "python"))
    import kavu

    text = make_text(args.mb, args.corpus)
    kavu.lcut("预热")  # loads the default dictionaries, as kavu seg does before its first line
    python_seconds, cli_seconds, same = against_cli(build, text, kavu.lcut)
    if not same:
        print("the words differ from kavu seg's")
        return 1
    size = len(text.encode("utf-8")) / 1e6
    print("text: %.1f MB UTF-8, %d lines" % (size, text.count("\n")))
    print("kavu seg:  %.2f s (%.2f MB/s)" % (cli_seconds, size / cli_seconds))
    print("kavu.lcut: %.2f s (%.2f MB/s)" % (python_seconds, size / python_seconds))
    print("ratio lcut / seg: %.2f" % (python_seconds / cli_seconds))
    return 0


if __name__ == "__main__":
    sys.exit(main())
