#!/usr/bin/env python3
"""The jieba interface of the kavu package: user words, threads, lcut
against kavu seg.

    python3 bench/python_jieba_api.py --build build [--words 100000] [--adds 10000] [--threads 4]
        [--thread-mb 0.5] [--mb 10] [--corpus FILE]

- load_userdict of WORDS lines in jieba's format (made-up words of two to
  four characters, with a frequency, a third of them with a tag); the time
  includes publishing them (the next cut uses them without more work);
- add_word of ADDS words one by one, then the first cut (which publishes);
- 1, 2 and THREADS threads sharing the same cuts through one Tokenizer
  (texts of THREAD_MB: the tagged corpus's words, as bench/python_lcut.py
  makes them, and short sentences, where making the words weighs most),
  each call path of the package in turn: kavu._fastcut when it
  is built, and ctypes; then the ctypes path's engine calls alone, without
  making Python words (what the engine gives when nothing else holds it up);
- lcut of MB against `kavu seg` over the same text, both call paths, and
  kavu._fastcut with one engine call at a time.
With Debian's python3-jieba importable, jieba's load_userdict of the same
file is timed too. Each figure is the best of three runs (the machine is
shared).
"""

import argparse
import os
import random
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SENTENCES = "我们爱北京天安门。研究生命的起源，他说的确实在理。2024年1月，KAVU发布了0.1版。\n"


def made_up_words(count, seed=20):
    rng = random.Random(seed)
    chars = [chr(c) for c in range(0x4E00, 0x4E00 + 3000)]
    words = set()
    while len(words) < count:
        words.add("".join(rng.choice(chars) for _ in range(rng.randint(2, 4))))
    return sorted(words)


def best_of(runs, work):
    best = float("inf")
    for _ in range(runs):
        start = time.perf_counter()
        work()
        best = min(best, time.perf_counter() - start)
    return best


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    parser.add_argument("--words", type=int, default=100000)
    parser.add_argument("--adds", type=int, default=10000)
    parser.add_argument("--threads", type=int, default=4)
    parser.add_argument("--thread-mb", type=float, default=0.5, help="size of each text the threads cut")
    parser.add_argument("--mb", type=int, default=10, help="size of the text lcut and kavu seg cut")
    parser.add_argument("--corpus", default=os.path.join(HERE, "..", "..", "shared", "corpus",
                                                         "pfr199801-train.txt"))
    args = parser.parse_args()
    os.environ["KAVU_LIBRARY"] = os.path.join(os.path.abspath(args.build), "lib", "libKAVU.so")
    sys.path.insert(0, os.path.join(HERE, "..", "python"))
    sys.path.insert(0, HERE)
    import kavu

    words = made_up_words(args.words)
    lines = ["%s %d%s\n" % (w, 3 + i % 50, " nz" if i % 3 == 0 else "") for i, w in enumerate(words)]
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as file:
        file.writelines(lines)
        path = file.name
    try:
        kavu.lcut("预热")

        def load():
            tokenizer = kavu.Tokenizer()
            tokenizer.load_userdict(path)
            tokenizer.lcut(words[0])
            tokenizer._reset()

        print("load_userdict %d words: %.3f s" % (len(words), best_of(3, load)))
        try:
            import jieba
            jieba.setLogLevel(60)
            jieba.initialize()

            def jieba_load():
                tokenizer = jieba.Tokenizer()
                tokenizer.initialize()
                start = time.perf_counter()
                tokenizer.load_userdict(path)
                return time.perf_counter() - start

            print("  jieba's load_userdict of the same file: %.3f s" % min(jieba_load() for _ in range(3)))
        except ImportError:
            pass
    finally:
        os.unlink(path)

    adds = words[:args.adds]
    timings = {}

    def add_words():
        tokenizer = kavu.Tokenizer()
        tokenizer.lcut("预热")
        start = time.perf_counter()
        for word in adds:
            tokenizer.add_word(word, 5)
        added = time.perf_counter() - start
        tokenizer.lcut(adds[0])
        timings.setdefault("add", []).append((added, time.perf_counter() - start))
        tokenizer._reset()

    for _ in range(3):
        add_words()
    added, with_cut = min(timings["add"])
    print("add_word %d words one by one: %.3f s (%.3f s with the first cut after them)"
          % (len(adds), added, with_cut))

    from kavu import _engine, _segmenter
    import python_lcut

    engine = _engine.engine()
    paths = [("kavu._fastcut", engine.fastcut), ("ctypes", None)] if engine.fastcut else [("ctypes", None)]
    if not engine.fastcut:
        print("(no kavu._fastcut beside the library: the ctypes path alone)")
    tokenizer = kavu.Tokenizer()
    tokenizer.lcut("预热")
    counts = sorted({1, 2, args.threads})
    rounds = 6 * args.threads  # texts per run, shared out among the threads
    segmenter = tokenizer._segmenter
    for kind, text in (("corpus", python_lcut.make_text(args.thread_mb, args.corpus)),
                       ("short sentences", SENTENCES * int(args.thread_mb * 1e6 / len(SENTENCES.encode())))):
        print("threads through one Tokenizer, %d texts (%s) of %.1f MB each run:"
              % (rounds, kind, len(text.encode("utf-8")) / 1e6))
        # The ctypes path's engine calls alone: the same calls without making Python words.
        piece = text[:_segmenter.PIECE_CHARS]
        works = [(name, fastcut, text, tokenizer.lcut) for name, fastcut in paths]
        works.append(("engine calls", None, piece,
                      lambda t: segmenter._engine_piece(t, "concurrent", segmenter.recognition)))
        best = {}
        for _ in range(3):  # in turn, so that the machine's load falls on each alike
            for count in counts:
                for name, fastcut, work_text, cut in works:
                    engine.fastcut = fastcut
                    seconds = thread_seconds(count, rounds, work_text, cut)
                    best[name, count] = min(best.get((name, count), seconds), seconds)
        engine.fastcut = paths[0][1]
        for name, _, _, _ in works:
            print("  %-13s %s" % (name, ", ".join("%d: %.2f s %.2f x" % (count, best[name, count],
                                                                       best[name, 1] / best[name, count])
                                                  for count in counts)))

    big = python_lcut.make_text(args.mb, args.corpus)
    print("lcut over %.1f MB against kavu seg (one thread) on the same text; lcut as called cuts a text"
          " of more than %d characters with two engine calls at once:"
          % (len(big.encode("utf-8")) / 1e6, _segmenter.PIECE_CHARS))
    runs = [(name, fastcut, kavu.lcut) for name, fastcut in paths]
    if engine.fastcut:
        runs.append(("kavu._fastcut threads=1", engine.fastcut,
                     lambda text: segmenter.lcut(text, threads=1)))
    for name, fastcut, lcut in runs:
        engine.fastcut = fastcut
        python_seconds, cli_seconds, same = python_lcut.against_cli(os.path.abspath(args.build), big, lcut)
        print("  %-23s lcut %.2f s, kavu seg %.2f s: ratio %.2f%s"
              % (name, python_seconds, cli_seconds, python_seconds / cli_seconds,
                 "" if same else " (the words differ!)"))
    engine.fastcut = paths[0][1]
    return 0


def thread_seconds(count, rounds, text, cut):
    """Seconds of `count` threads sharing `rounds` cuts of fresh copies of
    text (a str keeps its UTF-8 once asked for it: a copy has none)."""
    copies = [(text + " ")[:-1] for _ in range(rounds)]
    shares = [copies[i::count] for i in range(count)]
    start = time.perf_counter()
    run_threads(lambda share: [cut(t) for t in share], shares)
    return time.perf_counter() - start


def run_threads(work, shares):
    threads = [threading.Thread(target=work, args=(share,)) for share in shares]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()


if __name__ == "__main__":
    sys.exit(main())
