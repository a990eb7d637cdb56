"""Part-of-speech tagging, as jieba.posseg: cut() yields Pair(word, flag)."""

from typing import NamedTuple

from . import _default


class Pair(NamedTuple):
    """A word and its part-of-speech tag; str() gives "word/flag"."""

    word: str
    flag: str

    def __str__(self):
        return "%s/%s" % (self.word, self.flag)


def cut(text, mode=None):
    """Generator of Pair(word, flag) by the default Segmenter."""
    return _default().posseg(text, mode)


def lcut(text, mode=None):
    """The Pairs of text, as a list."""
    return list(cut(text, mode))
