"""Tokenizer: jieba 0.42's Tokenizer over the engine.

Segmentation is the engine's tagged segmentation on the calling thread
(mode 3, so threads run in parallel); user words live in the engine's
memory. What differs from jieba is listed in python/README.md.
"""

import math
import os
import re
import threading

from . import _engine
from ._engine import ENCODING, KavuError
from ._segmenter import Segmenter, _check_text
from ._vocabulary import FreqView, UserTagView, Vocabulary

DEFAULT_DICT = None
# Chinese characters as jieba's full mode takes them; other runs are cut as
# it cuts them: letters, digits and "+#" together, anything else alone.
_HAN = re.compile("([\u4E00-\u9FD5]+)")
_SKIP_ALL = re.compile("([^a-zA-Z0-9+#\n])")
# Trial frequencies of suggest_freq: 10 ** (step / 10), up to 10 ** 9.
_MAX_STEP = 90


def _frequency_of_step(step):
    return int(round(10 ** (step / 10.0)))


def _text_of(sentence):
    """jieba's rule for the input: str as it is, bytes as UTF-8 (else GBK)."""
    if isinstance(sentence, str):
        return sentence
    if isinstance(sentence, (bytes, bytearray)):
        try:
            return bytes(sentence).decode("utf-8")
        except UnicodeDecodeError:
            return bytes(sentence).decode("gbk", "replace")
    _check_text(sentence)  # raises TypeError
    return sentence


class Tokenizer:
    """jieba.Tokenizer. `dictionary`: None for the engine's default
    dictionary, or a file in jieba's dictionary format that replaces it
    (read when the tokenizer is first used). `exact=True` segments as the
    engine does by itself, without recognising anything beyond the
    dictionaries (HMM then changes nothing).

    FREQ and user_word_tag_tab are read-only views of the words (see
    _vocabulary); change the words with add_word, del_word, load_userdict."""

    # jieba's cache settings: accepted, unused (nothing is cached on disk).
    tmp_dir = None
    cache_file = None

    def __init__(self, dictionary=DEFAULT_DICT, *, exact=False):
        self.exact = exact
        self.lock = threading.RLock()
        self.dictionary = dictionary if dictionary is None else os.path.abspath(dictionary)
        self.initialized = False
        self._segmenter = None
        self._parallel = None  # engine calls at once for one text (enable_parallel)
        self._vocab = None
        self.FREQ = FreqView(self)  # noqa: N815  (jieba's names)
        self.user_word_tag_tab = UserTagView(self)

    def __repr__(self):
        return "<Tokenizer dictionary=%r>" % self.dictionary

    # -- set-up ----------------------------------------------------------------
    def initialize(self, dictionary=None):
        with self.lock:
            if dictionary is not None:
                dictionary = os.path.abspath(dictionary)
                if self.initialized and dictionary == self.dictionary:
                    return
                self.dictionary = dictionary
                self._reset()
            if self.initialized:
                return
            self._segmenter = Segmenter("concurrent", dictionary=self.dictionary)
            self.initialized = True

    def check_initialized(self):
        if not self.initialized:
            self.initialize()

    def set_dictionary(self, dictionary_path):
        """Replaces the dictionary from the next use on; the user words go
        with the old one."""
        with self.lock:
            path = os.path.abspath(dictionary_path)
            if not os.path.isfile(path):
                raise KavuError("kavu: the dictionary %s does not exist" % path)
            self.dictionary = path
            self._reset()

    def get_dict_file(self):
        """The dictionary file given to the tokenizer, opened for reading (the
        engine's own default dictionary is a pair of index files, not a text)."""
        if self.dictionary is None:
            raise KavuError("kavu: the default dictionary is the engine's index files beside "
                            "libKAVU.so; there is no text file to open")
        return open(self.dictionary, "rb")

    def _reset(self):
        if self._segmenter is not None:
            self._segmenter.close()
        self._segmenter = None
        self.initialized = False

    def _seg(self):
        self.check_initialized()
        return self._segmenter

    def _vocabulary(self):
        """The Vocabulary of the current segmenter."""
        segmenter = self._seg()
        vocabulary = self._vocab
        if vocabulary is None or vocabulary._segmenter is not segmenter:
            vocabulary = self._vocab = Vocabulary(segmenter)
        return vocabulary

    def _words_changed(self):
        if self._vocab is not None:
            self._vocab.changed()

    # -- segmentation --------------------------------------------------------------
    def cut(self, sentence, cut_all=False, HMM=True, use_paddle=False):  # noqa: N803
        """Generator of the words of sentence. cut_all: jieba's full mode."""
        sentence = _text_of(sentence)
        segmenter = self._seg()
        if cut_all:
            return self._cut_all(sentence)
        return segmenter.cut(sentence, recognition=self._recognition(HMM), threads=self._parallel)

    def lcut(self, sentence, cut_all=False, HMM=True, use_paddle=False):  # noqa: N803
        """The words of cut(), as a list."""
        if cut_all:
            return list(self.cut(sentence, cut_all, HMM))
        return self._seg().lcut(_text_of(sentence), recognition=self._recognition(HMM),
                                threads=self._parallel)

    def _recognition(self, hmm):
        """The engine's recognition flags for jieba's HMM switch: everything
        with HMM, all but the unknown-word model without; none when exact."""
        if self.exact:
            return 0
        return _engine.RECOGNIZE_ALL if hmm else _engine.RECOGNIZE_ALL & ~_engine.RECOGNIZE_UNKNOWN

    def cut_for_search(self, sentence, HMM=True):  # noqa: N803
        """The words of cut(), each longer word after the dictionary words of
        two and three characters inside it."""
        for word, _, _ in self._search_spans(self.cut(sentence, HMM=HMM)):
            yield word

    def lcut_for_search(self, *args, **kwargs):
        return list(self.cut_for_search(*args, **kwargs))

    def tokenize(self, unicode_sentence, mode="default", HMM=True):  # noqa: N803
        """Generator of (word, start, end) in characters; mode "search" adds
        the words inside the longer ones as cut_for_search does."""
        if not isinstance(unicode_sentence, str):
            raise ValueError("kavu: the input parameter should be unicode (str)")
        if mode not in ("default", "search"):
            raise ValueError("kavu: tokenize mode must be 'default' or 'search', not %r" % (mode,))
        words = self.cut(unicode_sentence, HMM=HMM)
        if mode == "search":
            return self._search_spans(words)
        return self._default_spans(words)

    @staticmethod
    def _default_spans(words):
        start = 0
        for word in words:
            yield word, start, start + len(word)
            start += len(word)

    def _search_spans(self, words):
        known = self._seg()._known
        start = 0
        for word in words:
            width = len(word)
            for n in (2, 3):
                if width > n:
                    for i in range(width - n + 1):
                        gram = word[i:i + n]
                        if known(gram):
                            yield gram, start + i, start + i + n
            yield word, start, start + width
            start += width

    def _cut_all(self, sentence):
        for block in _HAN.split(sentence):
            if not block:
                continue
            if _HAN.fullmatch(block):
                yield from self._full_mode(block)
            else:
                yield from (x for x in _SKIP_ALL.split(block) if x)

    def _word_spans(self, text):
        """(start, end) of every dictionary word in text (deleted ones aside),
        by start then end."""
        deleted = self._vocabulary().deleted()
        for word, start, end in self._seg().tokenize(text, "all"):
            if word not in deleted:
                yield start, end

    def _full_mode(self, block):
        """jieba's full mode over a run of Chinese characters: every word of
        two or more characters, and each character no such word covers."""
        ends = {}
        for start, end in self._word_spans(block):
            ends.setdefault(start, []).append(end)
        last_end = -1  # end (exclusive) of the last word given out
        for k in range(len(block)):
            words = ends.get(k) or [k + 1]
            if len(words) == 1 and k >= last_end:
                yield block[k:words[0]]
                last_end = words[0]
            else:
                for end in words:
                    if end > k + 1:
                        yield block[k:end]
                        last_end = end

    def _posseg(self, sentence, HMM=True):  # noqa: N803
        return self._seg().posseg(_text_of(sentence), recognition=self._recognition(HMM))

    # -- user words ------------------------------------------------------------
    def load_userdict(self, f):
        """Adds the words of a path or file object in jieba's format."""
        try:
            self._seg().load_userdict(f)
        finally:
            self._words_changed()

    def add_word(self, word, freq=None, tag=None):
        self._seg().add_word(_text_of(word), freq, tag)
        self._words_changed()

    def del_word(self, word):
        self._seg().del_word(_text_of(word))
        self._words_changed()

    def suggest_freq(self, segment, tune=False):
        """A frequency that keeps `segment` (a str) together, or cuts it
        apart (a tuple of str), found by segmenting the word alone with
        trial frequencies (steps of 10 log10 f) on a scratch segmenter over
        the same dictionary; with tune=True the word then gets it."""
        segmenter = self._seg()
        join = isinstance(segment, str)
        word = segment if join else "".join(_text_of(part) for part in segment)
        current = segmenter._frequency(word) or 0
        with segmenter._scratch() as scratch:
            def whole(step):
                scratch.add_word(word, _frequency_of_step(step))
                return scratch.lcut(word, recognition=self._recognition(False)) == [word]

            # The least step that keeps the word whole (the engine's score
            # grows with the frequency), or one past the last.
            low, high = 0, _MAX_STEP + 1
            while low < high:
                middle = (low + high) // 2
                if whole(middle):
                    high = middle
                else:
                    low = middle + 1
        if join:
            freq = max(_frequency_of_step(min(low, _MAX_STEP)), current)
        else:
            freq = min(_frequency_of_step(low - 1) if low > 0 else 0, current)
        if tune:
            self.add_word(word, freq)
        return freq

    def get_FREQ(self, word, default=None):  # noqa: N802  (jieba's name)
        """The frequency of word in the user words or the default
        dictionary (recovered from its scaled value), or `default`."""
        freq = self._seg()._frequency(_text_of(word))
        return default if freq is None else freq

    # -- jieba's tables and its dynamic programme ---------------------------------
    @property
    def total(self):
        """The sum of the frequencies in FREQ."""
        return sum(self._vocabulary().frequencies().values())

    def get_DAG(self, sentence):  # noqa: N802  (jieba's name)
        """{k: [i, ...]} for each character index k of sentence: the last
        indices of the dictionary words that start at k, k itself always
        (the engine can always cut a character alone)."""
        _check_text(sentence)
        ends = {k: {k} for k in range(len(sentence))}
        for start, end in self._word_spans(sentence):
            ends[start].add(end - 1)
        return {k: sorted(last) for k, last in ends.items()}

    def calc(self, sentence, DAG, route):  # noqa: N803  (jieba's names)
        """Fills route with jieba's best path over DAG: route[k] = (log
        probability of the best cut of sentence[k:], last index of its first
        word), route[len(sentence)] = (0, 0); words are scored by FREQ
        (unknown ones as 1) over total."""
        length = len(sentence)
        route[length] = (0, 0)
        log_total = math.log(self.total or 1)
        for start in range(length - 1, -1, -1):
            best = None
            for last in DAG[start]:
                score = math.log(self.FREQ.get(sentence[start:last + 1]) or 1) - log_total
                candidate = (score + route[last + 1][0], last)
                if best is None or candidate > best:
                    best = candidate
            route[start] = best

    @staticmethod
    def gen_pfdict(f):
        """(FREQ, total) of a dictionary file (path or file object) in jieba's
        format, as the engine reads it, with each prefix of a word that is no
        word itself at frequency 0."""
        with Segmenter("concurrent", dictionary=f) as segmenter:
            words = segmenter._dictionary_words("base")
        frequencies = {word: frequency for word, (frequency, _) in words.items()}
        total = sum(frequencies.values())
        for word in words:
            for end in range(1, len(word)):
                frequencies.setdefault(word[:end], 0)
        return frequencies, total

    # -- parallel ------------------------------------------------------------------
    def enable_parallel(self, processnum=None):
        """Cuts each long text with `processnum` engine calls at once
        (threads; default: every core)."""
        threads = (os.cpu_count() or 1) if processnum is None else processnum
        if not isinstance(threads, int) or threads < 1:
            raise ValueError("kavu: enable_parallel takes a positive int")
        self._seg()
        _engine.engine().raise_threads(threads)
        self._parallel = threads

    def disable_parallel(self):
        self._parallel = None


__all__ = ["DEFAULT_DICT", "ENCODING", "Tokenizer"]
