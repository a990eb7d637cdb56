"""Segmenter: str in, words (and tags, and character offsets) out.

With kavu._fastcut (built beside the library) a text goes to the engine in
one call that holds the interpreter lock only to read the str's UTF-8 and
to make the words: encoding, the engine's work and finding the words in the
text run without it, so threads segment in parallel (see
python/native/text_cut.h).

Without it (ctypes alone), a text is encoded to GB18030 once and handed to
the engine in pieces of whole lines (KAVU_User_Sect_Text): the engine
segments each line as XQ_Word_Sect does and returns the piece's distinct
words in one buffer and the number of each word, so one decode and one
split make each distinct word once and a map over the numbers lists them.

Both give the same words and tags, and the time grows with the text,
however long its lines.
"""

import array
import collections
import concurrent.futures
import contextlib
import ctypes
import os
import re
import threading
import warnings

from . import _engine, _userdict
from ._engine import ENCODING, KavuError

# mode name -> XQ_Word_Sect mode ("all" lists dictionary words instead).
MODES = {"tagged": 1, "concurrent": 3, "forward": 0, "reverse": 2, "all": None}
TAGGED_MODES = ("tagged", "concurrent")
GENERAL_DICT = "sys_general_dic"
# Pieces of about this many characters go to the engine in one call, and
# of this many when several threads share a text.
PIECE_CHARS = 1 << 18
PARALLEL_PIECE_CHARS = 1 << 14

_SURROGATES = re.compile("[\ud800-\udfff]")
_surrogate_warning_given = False


def _check_text(text):
    if not isinstance(text, str):
        raise TypeError("kavu: expected str, got %s" % type(text).__name__)


def _without_surrogates(text, stacklevel):
    """The text with its lone surrogates (which no encoding can hold) as
    U+FFFD, with one warning per process; the length in characters stays
    the same, so character offsets still match the caller's text."""
    global _surrogate_warning_given
    if not _surrogate_warning_given:
        _surrogate_warning_given = True
        warnings.warn("kavu: lone surrogates in the text were replaced by U+FFFD",
                      UnicodeWarning, stacklevel=stacklevel + 1)
    return _SURROGATES.sub("\ufffd", text)


def _encode(text):
    """(the text, its GB18030 bytes), lone surrogates replaced."""
    try:
        return text, text.encode(ENCODING)
    except UnicodeEncodeError:
        text = _without_surrogates(text, 4)
        return text, text.encode(ENCODING)


def pieces(text, size=PIECE_CHARS):
    """The text cut after line ends into pieces of about `size` characters
    (a longer line is a piece of its own), and every NUL as a piece of its
    own: the engine reads zero-terminated text."""
    if "\0" in text:
        parts = text.split("\0")
        for index, part in enumerate(parts):
            if index:
                yield "\0"
            if part:
                yield from pieces(part, size)
        return
    start, length = 0, len(text)
    while start < length:
        end = start + size
        if end < length:
            lf = text.find("\n", end)
            end = length if lf < 0 else lf + 1
        yield text[start:end]
        start = end


_helper_pool = None
_helper_lock = threading.Lock()


def _helpers():
    """The threads that run engine calls ahead of their callers."""
    global _helper_pool
    with _helper_lock:
        if _helper_pool is None:
            _helper_pool = concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2,
                                                                 thread_name_prefix="kavu-ahead")
        return _helper_pool


def _unscaled(value):
    """The frequency behind a scaled value (10 log10 f, rounded down)."""
    return 0 if value <= -600000 else max(1, int(round(10 ** (value / 10.0))))


def _frequency_in(info):
    """The word frequency in a rendered part-of-speech list ("count tag
    value ... "): its pair of tag 50, else the sum over its tags."""
    fields = info.split()
    pairs = list(zip(fields[1::2], fields[2::2]))
    for tag, value in pairs:
        if tag == b"50":
            return _unscaled(int(value))
    return sum(_unscaled(int(value)) for _, value in pairs)


class Segmenter:
    """A segmenter with its own user words and mode.

    mode: "concurrent" (default: tagged segmentation; calls from several
    threads run in parallel), "tagged" (the same under the engine's one
    lock), "forward" / "reverse" (longest match over the user words and the
    default dictionary; "reverse" over the user words alone), "all" (every
    dictionary word, overlapping ones included). `recognition`: what tagged
    segmentation recognises beyond the dictionaries (RECOGNIZE_* flags of
    kavu._engine; all by default, 0 for the engine's exact behaviour), for
    every call or, as a keyword of cut, lcut, posseg, tokenize, for one.
    `dictionary`: a path or file object in jieba's dictionary format that
    replaces the engine's default dictionary (None: the default one).

    A Segmenter may be shared by threads. close() (or leaving a `with`
    block) gives back its handles and user words; calls after that raise
    KavuError.
    """

    def __init__(self, mode="concurrent", *, threads=None, recognition=_engine.RECOGNIZE_ALL,
                 dictionary=None):
        self._check_mode(mode)
        self.mode = mode
        self.recognition = recognition
        self._engine = _engine.engine()
        self._engine.ensure_initialised()
        if threads is not None:
            if not isinstance(threads, int) or threads < 1:
                raise ValueError("kavu: threads must be a positive int")
            self._engine.raise_threads(threads)
        self._main = None
        self._owns_main = dictionary is not None
        if dictionary is not None:
            self._main = _userdict.UserWords(self._engine, main=True)
            with self._engine.gate.writing():
                try:
                    self._main.load(dictionary)
                except BaseException:
                    self._main.free()
                    raise
        self._user = _userdict.UserWords(self._engine, base=self._main)
        self._handles = {}  # mode name -> handle number (a list for "all")
        self._tag_texts = dict(enumerate(self._engine.tags))
        self._closed = False

    # -- public interface --------------------------------------------------
    def cut(self, text, mode=None, *, recognition=None, threads=None):
        """Generator of the words of text. `threads`: engine calls at once
        for this text; by default one, and a second one on a text longer
        than PIECE_CHARS characters."""
        _check_text(text)
        mode = self._mode(mode)
        if mode == "all":
            return (word for word, _, _ in self._all_spans(text))
        return (word for words, _ in self._pieces(text, mode, False, recognition, threads) for word in words)

    def lcut(self, text, mode=None, *, recognition=None, threads=None):
        """The words of text, as a list."""
        _check_text(text)
        mode = self._mode(mode)
        if mode == "all":
            return [word for word, _, _ in self._all_spans(text)]
        result = []
        for words, _ in self._pieces(text, mode, False, recognition, threads):
            if result:
                result.extend(words)
            else:
                result = words  # a new list: the first piece's needs no copy
        return result

    def posseg(self, text, mode=None, *, recognition=None):
        """Generator of Pair(word, flag), in a tagged mode."""
        from .posseg import pair  # posseg imports this module
        _check_text(text)
        mode = self._mode(mode)
        if mode not in TAGGED_MODES:
            raise ValueError("kavu: part-of-speech tags need mode 'tagged' or 'concurrent', not %r"
                             % mode)
        if self._engine.fastcut is not None:
            # One pair per distinct word and tag, shared by its occurrences (a pair is a tuple).
            pairs = self._fast_cut(text, mode, recognition, None,
                                   lambda word, code: pair(word, self._tag_text(code)))
            return (p for p in pairs)
        return (p for words, tags in self._pieces(text, mode, True, recognition)
                for p in map(pair, words, tags))

    def tokenize(self, text, mode=None, *, recognition=None):
        """Generator of (word, start, end), offsets in characters of text."""
        _check_text(text)
        mode = self._mode(mode)
        if mode == "all":
            return self._all_spans(text)
        return self._spans(text, mode, recognition)

    def load_userdict(self, source):
        """Adds user words: a path or a file object of UTF-8 lines `word [freq]
        [tag]` (jieba's format). Lines that cannot be taken are skipped with a
        UserDictWarning naming the file and the line. Returns the number of
        words taken."""
        with self._user_change():
            return self._user.load(source)

    def add_word(self, word, freq=None, tag=None):
        """Adds (or changes) one user word; visible from the next call on."""
        with self._user_change():
            self._user.add(word, freq, tag)

    def del_word(self, word):
        """Deletes a word: it is no longer cut out, also where the default
        dictionary has it."""
        with self._user_change():
            self._user.delete(word)

    @contextlib.contextmanager
    def _user_change(self):
        """The gate held for writing around a change of the user words; the
        handles made before there were user words are made again."""
        with self._engine.gate.writing():
            self._ensure_open()
            had_words = self._user.name is not None
            try:
                yield
            finally:
                if not had_words and self._user.name is not None:
                    self._drop_handles()

    def close(self):
        """Gives back the handles and the user words. Idempotent."""
        with self._engine.gate.writing():
            if self._closed:
                return
            self._closed = True
            self._drop_handles()
            self._user.free()
            if self._owns_main:
                self._main.free()

    @property
    def closed(self):
        return self._closed

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    # -- modes and handles ---------------------------------------------------
    @staticmethod
    def _check_mode(mode):
        if mode not in MODES:
            raise ValueError("kavu: mode must be one of %s, not %r" % (", ".join(MODES), mode))

    def _mode(self, mode):
        if mode is None:
            return self.mode
        self._check_mode(mode)
        return mode

    def _ensure_open(self):
        if self._closed:
            raise KavuError("kavu: this Segmenter is closed")

    def _enter(self, mode):
        """Enters the gate for reading with the handle of `mode` ready and
        the user words published, and returns the handle. Handles are made,
        user words published (and the general dictionary loaded for the
        untagged modes) with the gate held for writing: nothing may change
        while a segmentation runs."""
        gate = self._engine.gate
        while True:
            gate.enter_reading()
            if self._closed:
                gate.leave_reading()
                self._ensure_open()
            handle = self._handles.get(mode)
            if handle is not None and not self._user.dirty:
                return handle
            gate.leave_reading()
            with gate.writing():
                self._ensure_open()
                self._user.commit()
                if mode not in self._handles:
                    self._handles[mode] = self._make_handle(mode)

    def _scratch(self):
        """A Segmenter of this one's mode and dictionary, with user words of
        its own, for trials that must leave these words alone. REQUIRES:
        closed before this one (it shares this one's main dictionary)."""
        scratch = Segmenter(self.mode, recognition=self.recognition)
        if self._main is not None:
            scratch._main = self._main
            scratch._user = _userdict.UserWords(self._engine, base=self._main)
        return scratch

    def _base_name(self):
        """The dictionary under the user words: the main one, or the default."""
        return self._main.name if self._main is not None else GENERAL_DICT

    def _make_handle(self, mode):
        user = [self._user.name] if self._user.name else []
        if mode in TAGGED_MODES:
            names = user + ([self._main.name] if self._main is not None else [])
            return self._get_handle(names) if names else -1
        if mode == "reverse":
            if not user:
                raise KavuError("kavu: reverse longest match needs user words (load_userdict, "
                                "add_word): it runs over their reversed twin only")
            self._user.want_reversed()
            return self._get_handle([self._user.reversed_name])
        _userdict.ensure_loaded(self._engine, self._base_name())
        if mode == "forward":
            return self._get_handle(user + [self._base_name()])
        return [self._get_handle([name]) for name in user + [self._base_name()]]

    def _get_handle(self, names):
        engine = self._engine
        mark = engine.log_mark()
        handle = engine.lib.Dict_Get_Handle(",".join(names).encode(ENCODING), b"")
        if handle < 0:
            raise KavuError("kavu: no handle for %s" % ", ".join(names), engine.log_since(mark))
        return handle

    def _drop_handles(self):
        """Deletes the handles (the gate is held for writing)."""
        for handle in self._handles.values():
            for number in handle if isinstance(handle, list) else [handle]:
                if number >= 0:
                    self._engine.lib.Dict_Delete_Handle(number)
        self._handles = {}

    # -- look-ups ------------------------------------------------------------------
    def _known(self, word):
        """Whether word is one of the user words or of the default dictionary."""
        try:
            data = word.encode(ENCODING)
        except UnicodeEncodeError:
            return False
        handle = self._enter("forward")
        try:
            return bool(self._engine.lib.Dict_Search_Word(data, handle))
        finally:
            self._engine.gate.leave_reading()

    def _frequency(self, word):
        """The frequency of word: as a user word (0 when deleted), else in
        the default dictionary; None when neither has it."""
        try:
            data = word.encode(ENCODING)
        except UnicodeEncodeError:
            return None
        info = ctypes.create_string_buffer(4096)
        handles = self._enter("all")
        try:
            own = self._user.frequency(word)
            if own is not None:
                return own
            if self._main is not None:
                return self._main.frequency(word)
            for handle in handles[-1:]:  # the default dictionary's
                if self._engine.lib.Dict_Search_Get_Info(data, handle, info, len(info)) == 1:
                    return _frequency_in(info.value)
        finally:
            self._engine.gate.leave_reading()
        return None

    def _dictionary_words(self, layer):
        """{word: (frequency, tag code)} of the user words (layer "user") or
        of the dictionary under them ("base": the main one, or the default)."""
        self._enter("all")
        try:
            if layer == "base":
                return _userdict.word_list(self._engine, self._base_name())
            return _userdict.word_list(self._engine, self._user.name) if self._user.name else {}
        finally:
            self._engine.gate.leave_reading()

    # -- segmentation ----------------------------------------------------------
    def _tag_text(self, code):
        """The tag text of a tag code."""
        text = self._tag_texts.get(code)
        if text is None:
            text = self._tag_texts[code] = self._engine.tag_of(code)
        return text

    def _tag_texts_of(self, codes):
        """The tag texts of `codes` (an array of tag codes)."""
        texts = self._tag_texts
        for code in set(codes).difference(texts):
            self._tag_text(code)
        return list(map(texts.__getitem__, codes))

    def _engine_piece(self, piece, mode, recognition):
        """The engine's part of one piece (no NUL): (the distinct words as
        bytes, each followed by a zero byte; the number of each word among
        them; the tag codes). The interpreter lock is free while the engine
        works, so this may run beside the caller's own work."""
        piece, data = _encode(piece)
        size = len(data)
        words = ctypes.create_string_buffer(2 * size + 1)
        numbers = array.array("i", bytes(4 * (size + 1)))
        tags = (ctypes.c_int16 * (size + 1))()
        distinct, used = ctypes.c_int32(), ctypes.c_int32()
        engine = self._engine
        mark = engine.log_mark()
        handle = self._enter(mode)
        try:
            count = engine.lib.KAVU_User_Sect_Text(
                data, size, handle, MODES[mode], recognition, words, 2 * size + 1,
                (ctypes.c_int32 * (size + 1)).from_buffer(numbers), tags, size + 1,
                ctypes.byref(distinct), ctypes.byref(used))
        finally:
            engine.gate.leave_reading()
        if count < 0:
            raise KavuError("kavu: segmentation failed", engine.log_since(mark))
        return ctypes.string_at(words, used.value), memoryview(numbers)[:count], tags

    def _words_of(self, result, with_tags):
        """(words, tags or None) from what _engine_piece gave: each distinct
        word is made once, and every occurrence refers to it."""
        distinct, numbers, tags = result
        vocabulary = distinct.decode(ENCODING).split("\0")
        words = list(map(vocabulary.__getitem__, numbers))
        return words, self._tag_texts_of(tags[:len(numbers)]) if with_tags else None

    def _fast_cut(self, text, mode, recognition, threads, make_pair=None):
        """The words of the whole text in one kavu._fastcut call, or
        make_pair(word, tag code) of each; `threads` as in cut()."""
        if recognition is None:
            recognition = self.recognition
        if threads is None:
            threads = 2 if len(text) > PIECE_CHARS else 1
        engine = self._engine
        mark = engine.log_mark()
        handle = self._enter(mode)
        try:
            arguments = (handle, MODES[mode], recognition, threads, make_pair)
            try:
                result = engine.fastcut.cut(text, *arguments)
            except UnicodeEncodeError:
                result = engine.fastcut.cut(_without_surrogates(text, 3), *arguments)
        except (ValueError, RuntimeError) as error:
            raise KavuError(str(error)) from None
        finally:
            engine.gate.leave_reading()
        if result is None:
            raise KavuError("kavu: segmentation failed", engine.log_since(mark))
        return result

    def _pieces(self, text, mode, with_tags, recognition=None, threads=None):
        """(words, tags or None) per piece of text, with `threads` engine
        calls at once (see cut). Through ctypes, while the words of one piece
        are made here, the engine already cuts the next pieces on helper
        threads."""
        if threads is not None and (not isinstance(threads, int) or threads < 1):
            raise ValueError("kavu: threads must be a positive int or None")
        if self._engine.fastcut is not None and not with_tags:
            yield self._fast_cut(text, mode, recognition, threads), None
            return
        if recognition is None:
            recognition = self.recognition
        size = PIECE_CHARS if threads is None else PARALLEL_PIECE_CHARS
        threads = threads or 1
        ahead = collections.deque()  # engine calls of the pieces not given out yet
        for piece in pieces(text, size):
            if piece == "\0":
                job = None
            elif not ahead and len(piece) < size:
                job = self._engine_piece(piece, mode, recognition)  # short texts need no helper
            else:
                job = _helpers().submit(self._engine_piece, piece, mode, recognition)
            ahead.append(job)
            if len(ahead) > threads:
                yield self._result(ahead.popleft(), with_tags)
        while ahead:
            yield self._result(ahead.popleft(), with_tags)

    def _result(self, job, with_tags):
        if job is None:
            return ["\0"], ["x"] if with_tags else None
        if isinstance(job, concurrent.futures.Future):
            job = job.result()
        return self._words_of(job, with_tags)

    def _spans(self, text, mode, recognition=None):
        position = 0
        for words, _ in self._pieces(text, mode, False, recognition):
            for word in words:
                end = position + len(word)
                yield word, position, end
                position = end

    def _all_spans(self, text):
        """(word, start, end) of every dictionary word, by start then end."""
        engine = self._engine
        line_start = 0
        for piece in (line for part in pieces(text) for line in part.splitlines(keepends=True)):
            if piece == "\0":
                line_start += 1
                continue
            piece, data = _encode(piece)
            size = len(data)
            capacity = 10 * size
            starts = (ctypes.c_int32 * capacity)()
            ends = (ctypes.c_int32 * capacity)()
            spans = set()
            handles = self._enter("all")
            try:
                for handle in handles:  # 0 words, or a failure the engine logged
                    count = engine.lib.XQ_ALL_Sect(data, starts, ends, size, handle, 0)
                    spans.update(zip(starts[:count], ends[:count]))
            finally:
                engine.gate.leave_reading()
            # byte offset -> character offset within the line
            char_at = {0: 0}
            offset = 0
            for index, char in enumerate(piece):
                offset += len(char.encode(ENCODING))
                char_at[offset] = index + 1
            for start, end in sorted(spans):
                if start in char_at and end in char_at:
                    yield (data[start:end].decode(ENCODING),
                           line_start + char_at[start], line_start + char_at[end])
            line_start += len(piece)
