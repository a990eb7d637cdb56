#!/usr/bin/env python3
"""A dictionary file that replaces the default one: loading jieba's own
dict.txt (Debian's python3-jieba) as the main dictionary.

    python3 bench/python_main_dict.py --build build [--dict /usr/lib/python3/dist-packages/jieba/dict.txt]

- kavu.Tokenizer(dictionary=DICT): initialize() and the first cut;
- listing every word: len(Tokenizer.FREQ) (and total) the first time;
- with jieba importable, jieba.Tokenizer(DICT).initialize() without its
  cache file (it parses the text) and with it (it reads its pickle).
Each figure is the best of three runs (the machine is shared).
"""

import argparse
import os
import sys
import tempfile

from python_jieba_api import best_of  # this folder is the script's: on the path

HERE = os.path.dirname(os.path.abspath(__file__))
JIEBA_DICT = "/usr/lib/python3/dist-packages/jieba/dict.txt"
SENTENCE = "我来到北京清华大学"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(HERE, "..", "build"))
    parser.add_argument("--dict", default=JIEBA_DICT)
    args = parser.parse_args()
    os.environ["KAVU_LIBRARY"] = os.path.join(os.path.abspath(args.build), "lib", "libKAVU.so")
    sys.path.insert(0, os.path.join(HERE, "..", "python"))
    import kavu

    with open(args.dict, "rb") as file:
        lines = sum(1 for _ in file)
    kavu.lcut("预热")  # the engine and its default resources, loaded once per process

    def load(listing=False):
        tokenizer = kavu.Tokenizer(args.dict)
        tokenizer.initialize()
        tokenizer.lcut(SENTENCE)
        if listing:
            len(tokenizer.FREQ)
        tokenizer._reset()

    loaded = best_of(3, load)
    listed = best_of(3, lambda: load(True)) - loaded
    print("kavu: main dictionary of %d lines: initialize + first cut %.3f s; listing FREQ %.3f s"
          % (lines, loaded, listed))
    try:
        import jieba
    except ImportError:
        print("jieba: not importable (Debian: python3-jieba)")
        return
    jieba.setLogLevel(60)
    with tempfile.TemporaryDirectory() as cache:
        def jieba_load(cached):
            tokenizer = jieba.Tokenizer(args.dict)
            tokenizer.tmp_dir = cache
            if not cached:
                for name in os.listdir(cache):
                    os.remove(os.path.join(cache, name))
            tokenizer.initialize()
            tokenizer.lcut(SENTENCE)

        print("jieba: initialize + first cut %.3f s without its cache, %.3f s with it"
              % (best_of(3, lambda: jieba_load(False)), best_of(3, lambda: jieba_load(True))))


if __name__ == "__main__":
    main()
