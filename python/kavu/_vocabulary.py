"""Read-only views of a Tokenizer's words in the shape of jieba's tables:
FREQ (word -> frequency), user_word_tag_tab (user word -> the tag given)
and posseg's word_tag_tab (word -> tag).

A look-up asks the engine about one word. len(), iteration and the tag
tables list the words: the dictionary under the user words once per
segmenter, the user words again after each change.
"""

import collections.abc
import functools


def _made(make):
    """A Vocabulary method whose result is kept until the user words change."""
    @functools.wraps(make)
    def kept(self):
        if make.__name__ not in self._tables:
            self._tables[make.__name__] = make(self)
        return self._tables[make.__name__]
    return kept


class Vocabulary:
    """Every word of one Segmenter with its frequency and tag text: the
    dictionary under the user words (the main one or the engine's default),
    with the user words over it."""

    def __init__(self, segmenter):
        self._segmenter = segmenter
        self._base = None
        self._tables = {}  # what is made from the user words, by name

    def changed(self):
        """Call after the user words changed: they are listed anew."""
        self._tables.clear()

    def _tag(self, code):
        return self._segmenter._engine.tag_of(code) if code >= 0 else None

    def base(self):
        if self._base is None:
            self._base = self._segmenter._dictionary_words("base")
        return self._base

    @_made
    def user(self):
        return self._segmenter._dictionary_words("user")

    @_made
    def frequencies(self):
        """{word: frequency} of every word, user words first."""
        merged = {word: frequency for word, (frequency, _) in self.base().items()}
        merged.update((word, frequency) for word, (frequency, _) in self.user().items())
        return merged

    @_made
    def user_tags(self):
        """{word: tag} of the user words that were given a tag."""
        return {word: self._tag(code) for word, (_, code) in self.user().items() if code >= 0}

    @_made
    def tags(self):
        """{word: tag} of every word with a tag: the user's, else the dictionary's."""
        merged = {word: self._tag(code) for word, (_, code) in self.base().items() if code >= 0}
        merged.update(self.user_tags())
        return merged

    @_made
    def deleted(self):
        """The user words deleted (frequency 0)."""
        return {word for word, (frequency, _) in self.user().items() if frequency == 0}


class _View(collections.abc.Mapping):
    """A read-only mapping over the current vocabulary of a tokenizer."""

    def __init__(self, tokenizer):
        self._tokenizer = tokenizer

    def _table(self):
        raise NotImplementedError

    def __getitem__(self, word):
        return self._table()[word]

    def __iter__(self):
        return iter(self._table())

    def __len__(self):
        return len(self._table())

    def __repr__(self):
        return "<%s of %r>" % (type(self).__name__, self._tokenizer)


class FreqView(_View):
    """jieba's Tokenizer.FREQ: word -> frequency. A look-up asks the engine
    about that word alone; len() and iteration list every word."""

    def __getitem__(self, word):
        frequency = self._tokenizer.get_FREQ(word) if isinstance(word, str) else None
        if frequency is None:
            raise KeyError(word)
        return frequency

    def __contains__(self, word):
        return isinstance(word, str) and self._tokenizer.get_FREQ(word) is not None

    def _table(self):
        return self._tokenizer._vocabulary().frequencies()


class UserTagView(_View):
    """jieba's Tokenizer.user_word_tag_tab: user word -> the tag it was given."""

    def _table(self):
        return self._tokenizer._vocabulary().user_tags()


class TagView(_View):
    """jieba's POSTokenizer.word_tag_tab: word -> tag, the user's tag over
    the dictionary's (its most frequent one)."""

    def _table(self):
        return self._tokenizer._vocabulary().tags()
