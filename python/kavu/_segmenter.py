"""Segmenter: str in, words (and tags, and character offsets) out.

Text is cut into lines, each line is encoded to GB18030 once and segmented
by one engine call; the byte offsets that come back are turned into words by
slicing the encoded line, so offsets always fall on character boundaries.
"""

import array
import codecs
import ctypes
import re
import threading
import warnings

from . import _engine, _userdict
from ._engine import ENCODING, KavuError

# mode name -> XQ_Word_Sect mode ("all" lists dictionary words instead).
MODES = {"tagged": 1, "concurrent": 3, "forward": 0, "reverse": 2, "all": None}
TAGGED_MODES = ("tagged", "concurrent")
GENERAL_DICT = "sys_general_dic"

_NUL_SPLIT = re.compile("(\0)")
_SURROGATES = re.compile("[\ud800-\udfff]")
_surrogate_warning_given = False


def _check_text(text):
    if not isinstance(text, str):
        raise TypeError("kavu: expected str, got %s" % type(text).__name__)


def _encode(line):
    """The line in GB18030. Lone surrogates (which no encoding can hold)
    become U+FFFD, with one warning per process; the length in characters
    stays the same, so character offsets still match the caller's text."""
    global _surrogate_warning_given
    try:
        return line, line.encode(ENCODING)
    except UnicodeEncodeError:
        line = _SURROGATES.sub("\ufffd", line)
        if not _surrogate_warning_given:
            _surrogate_warning_given = True
            warnings.warn("kavu: lone surrogates in the text were replaced by U+FFFD",
                          UnicodeWarning, stacklevel=4)
        return line, line.encode(ENCODING)


def _pieces(text):
    """Lines (with their line ends), and every NUL as a piece of its own: the
    engine reads zero-terminated text."""
    for line in text.splitlines(keepends=True):
        if "\0" in line:
            yield from (piece for piece in _NUL_SPLIT.split(line) if piece)
        else:
            yield line


def _split_words(data, inner_ends, decode, line):
    """The words of `data` (the GB18030 bytes of `line`) that end at
    `inner_ends` and at its end. A NUL goes in at every inner end, from the
    last one back, and one decode and one split make all the words: a
    third of the time of decoding word by word (the line holds no NUL)."""
    if not inner_ends:
        return [line]
    marked = bytearray(data)
    insert = marked.insert
    for end in reversed(inner_ends):
        insert(end, 0)
    try:
        return decode(marked, True).split("\0")
    except UnicodeDecodeError:
        raise KavuError("kavu: the engine cut a character of %r" % line) from None


class _Buffers:
    """Output arrays of one thread, grown as longer lines arrive."""

    def __init__(self, capacity):
        self.capacity = capacity
        self.ends = array.array("i", bytes(4 * capacity))
        self.tags = array.array("h", bytes(2 * capacity))
        self.ends_c = (ctypes.c_int32 * capacity).from_buffer(self.ends)
        self.tags_c = (ctypes.c_int16 * capacity).from_buffer(self.tags)


class Segmenter:
    """A segmenter with its own user dictionaries and mode.

    mode: "tagged" (default: words with part-of-speech tags), "concurrent"
    (the same, and calls from several threads run in parallel; `threads`
    raises the number that may run at once above 8), "forward" / "reverse"
    (longest match; "reverse" needs a user dictionary, see load_userdict),
    "all" (every dictionary word, overlapping ones included).

    A Segmenter may be shared by threads. close() (or leaving a `with`
    block) gives back its handles and the user dictionaries that no other
    Segmenter uses; calls after that raise KavuError.
    """

    def __init__(self, mode="tagged", *, threads=None):
        self._check_mode(mode)
        self.mode = mode
        self._engine = _engine.engine()
        self._engine.ensure_initialised()
        if threads is not None:
            if not isinstance(threads, int) or threads < 1:
                raise ValueError("kavu: threads must be a positive int")
            self._engine.raise_threads(threads)
        self._user_dicts = []  # (forward name, reversed name), in load order
        self._handles = {}     # mode name -> handle number (a list for "all")
        self._local = threading.local()
        self._closed = False

    # -- public interface --------------------------------------------------
    # Checks run at the call; the work runs as the caller iterates.
    def cut(self, text, mode=None):
        """Generator of the words of text."""
        _check_text(text)
        mode = self._mode(mode)
        if mode == "all":
            return (word for word, _, _ in self._all_spans(text))
        return (word for words, _ in self._lines(text, mode, False) for word in words)

    def lcut(self, text, mode=None):
        """The words of text, as a list."""
        _check_text(text)
        mode = self._mode(mode)
        if mode == "all":
            return [word for word, _, _ in self._all_spans(text)]
        result = []
        for words, _ in self._lines(text, mode, False, whole=True):
            result.extend(words)
        return result

    def posseg(self, text, mode=None):
        """Generator of Pair(word, flag), in a tagged mode."""
        from .posseg import Pair  # posseg imports this module
        _check_text(text)
        mode = self._mode(mode)
        if mode not in TAGGED_MODES:
            raise ValueError("kavu: part-of-speech tags need mode 'tagged' or 'concurrent', not %r"
                             % mode)
        return (Pair(word, tag) for words, tags in self._lines(text, mode, True)
                for word, tag in zip(words, tags))

    def tokenize(self, text, mode=None):
        """Generator of (word, start, end), offsets in characters of text."""
        _check_text(text)
        mode = self._mode(mode)
        if mode == "all":
            return self._all_spans(text)
        return self._sequential_spans(text, mode)

    def load_userdict(self, source):
        """Adds a user dictionary: a path or a text file object of UTF-8 lines
        `word [freq] [tag]`. Its index is built beside libKAVU.so, whose
        directory must therefore be writable (KavuError otherwise)."""
        entries = _userdict.read_entries(source, self._engine)
        with self._engine.gate.writing():
            self._ensure_open()
            names = _userdict.install(self._engine, entries)
            if names in self._user_dicts:
                return
            self._engine.user_dicts.setdefault(names, set()).add(id(self))
            self._user_dicts.append(names)
            self._drop_handles()

    def close(self):
        """Gives back the handles and unused user dictionaries. Idempotent."""
        engine = self._engine
        with engine.gate.writing():
            if self._closed:
                return
            self._closed = True
            self._drop_handles()
            for names in self._user_dicts:
                users = engine.user_dicts.get(names, set())
                users.discard(id(self))
                if not users:
                    engine.user_dicts.pop(names, None)
                    _userdict.unload(engine, names)
            self._user_dicts = []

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
        returns it. Handles are made (and the general dictionary loaded for
        the untagged modes) with the gate held for writing: nothing may be
        loaded while a segmentation runs."""
        gate = self._engine.gate
        while True:
            gate.enter_reading()
            if self._closed:
                gate.leave_reading()
                self._ensure_open()
            handle = self._handles.get(mode)
            if handle is not None:
                return handle
            gate.leave_reading()
            with gate.writing():
                self._ensure_open()
                if mode not in self._handles:
                    self._handles[mode] = self._make_handle(mode)

    def _make_handle(self, mode):
        forward = [names[0] for names in self._user_dicts]
        if mode in TAGGED_MODES:
            return self._get_handle(forward) if forward else -1
        if mode == "reverse":
            if not self._user_dicts:
                raise KavuError("kavu: reverse longest match needs a dictionary of reversed words; "
                                "load_userdict() builds one for each user dictionary")
            return self._get_handle([names[1] for names in self._user_dicts])
        _userdict.ensure_loaded(self._engine, GENERAL_DICT)
        if mode == "forward":
            return self._get_handle(forward + [GENERAL_DICT])
        return [self._get_handle([name]) for name in forward + [GENERAL_DICT]]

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

    # -- segmentation ----------------------------------------------------------
    def _buffers(self, size):
        buffers = getattr(self._local, "buffers", None)
        if buffers is None or buffers.capacity < size:
            capacity = max(size, 2 * buffers.capacity if buffers else 4096)
            buffers = self._local.buffers = _Buffers(capacity)
        return buffers

    def _decoder(self):
        """decode(word bytes, True) -> str for this thread: an incremental
        decoder kept per thread costs a third of bytes.decode per word; each
        call is final, so a cut character raises instead of carrying over."""
        decoder = getattr(self._local, "decoder", None)
        if decoder is None:
            decoder = self._local.decoder = codecs.getincrementaldecoder(ENCODING)()
        return decoder.decode  # decode(data, True)

    def _sequential_spans(self, text, mode):
        position = 0
        for words, _ in self._lines(text, mode, False):
            for word in words:
                end = position + len(word)
                yield word, position, end
                position = end

    def _lines(self, text, mode, with_tags, whole=False):
        """Per line: (words, tags or None). The gate is held for one line at a
        time, or with `whole` (for callers that run no other code in between:
        lcut) once for the whole text."""
        engine = self._engine
        gate = engine.gate
        lib_mode = MODES[mode]
        decode = self._decoder()
        tag_of = engine.tag_of
        tags_by_code = dict(enumerate(engine.tags))
        mark = engine.log_mark()
        handle = self._enter(mode) if whole else None
        try:
            for piece in _pieces(text):
                if piece == "\0":
                    yield ["\0"], ["x"] if with_tags else None
                    continue
                piece, data = _encode(piece)
                size = len(data)
                buffers = self._buffers(size + 1)
                if not whole:
                    handle = self._enter(mode)
                try:
                    if lib_mode == 0:  # mode 0 writes no end mark
                        ctypes.memset(buffers.ends_c, 0, 4 * size)
                    ok = engine.lib.XQ_Word_Sect(data, buffers.ends_c, size, handle, lib_mode,
                                                 buffers.tags_c, 0, False, False, False)
                finally:
                    if not whole:
                        gate.leave_reading()
                if not ok:
                    raise KavuError("kavu: segmentation failed", engine.log_since(mark))
                ends = buffers.ends
                try:
                    count = ends.index(0, 0, size)
                except ValueError:
                    count = size
                if count == 0 or ends[count - 1] != size:
                    raise KavuError("kavu: the engine's words do not cover the text %r" % piece)
                words = _split_words(data, ends[:count - 1], decode, piece)
                tags = None
                if with_tags:
                    tags = [tags_by_code.get(code) or tag_of(code) for code in buffers.tags[:count]]
                yield words, tags
        finally:
            if whole:
                gate.leave_reading()

    def _all_spans(self, text):
        """(word, start, end) of every dictionary word, by start then end."""
        engine = self._engine
        line_start = 0
        for piece in _pieces(text):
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
