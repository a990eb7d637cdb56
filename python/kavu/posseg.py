"""Part-of-speech tagging, as jieba.posseg: cut() yields pair(word, flag).

The flags are the engine's tags (see the README's table), and a user word's
own tag when it is not one of them.
"""

from typing import NamedTuple

import kavu as _kavu
from kavu._vocabulary import TagView


class pair(NamedTuple):  # noqa: N801  (jieba's name)
    """A word and its part-of-speech tag; str() gives "word/flag"."""

    word: str
    flag: str

    def __str__(self):
        return "%s/%s" % (self.word, self.flag)

    def __repr__(self):
        return "pair(%r, %r)" % (self.word, self.flag)


Pair = pair


class POSTokenizer:
    """jieba.posseg.POSTokenizer: tags with the words of `tokenizer` (a
    kavu.Tokenizer; a new one when None)."""

    def __init__(self, tokenizer=None):
        self.tokenizer = tokenizer if tokenizer is not None else _kavu.Tokenizer()
        # word -> tag, a read-only view (listing every word on first use)
        self.word_tag_tab = TagView(self.tokenizer)

    def __repr__(self):
        return "<POSTokenizer tokenizer=%r>" % self.tokenizer

    def initialize(self, dictionary=None):
        self.tokenizer.initialize(dictionary)

    def load_userdict(self, f):
        self.tokenizer.load_userdict(f)

    def cut(self, sentence, HMM=True):  # noqa: N803  (jieba's name)
        """Generator of pair(word, flag)."""
        return self.tokenizer._posseg(sentence, HMM)

    def lcut(self, *args, **kwargs):
        return list(self.cut(*args, **kwargs))


dt = POSTokenizer(_kavu.dt)
initialize = dt.initialize


def cut(sentence, HMM=True, use_paddle=False):  # noqa: N803
    """Generator of pair(word, flag) by the default tokenizer (use_paddle is
    accepted and has no effect)."""
    return dt.cut(sentence, HMM)


def lcut(sentence, HMM=True, use_paddle=False):  # noqa: N803
    """The pairs of sentence, as a list."""
    return list(cut(sentence, HMM))
