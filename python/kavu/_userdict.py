"""The user words of one Segmenter: a user dictionary of the engine, kept in
its memory (nothing is written to disk), with a twin of reversed words for
reverse longest match.

The engine reads jieba's format itself (UTF-8 lines `word [freq] [tag]`;
see KAVU.h) and reports each line it skips; those reports become warnings
naming the file and the line. Words added one by one are staged in the
engine and published by one rebuild before the next segmentation.
"""

import ctypes
import itertools
import os
import warnings

from ._engine import ENCODING, USER_MAIN, USER_REPORT, USER_REVERSED, KavuError

_names = itertools.count(1)


class UserDictWarning(UserWarning):
    """A line of a user dictionary that was skipped."""


def _read_source(source):
    """(bytes, name) of a path or a file object (text or binary)."""
    if isinstance(source, (str, bytes, os.PathLike)):
        name = os.fsdecode(source)
        try:
            with open(source, "rb") as file:
                return file.read(), name
        except OSError as error:
            raise KavuError("kavu: cannot read the dictionary file %s: %s" % (name, error.strerror)) from None
    if hasattr(source, "read"):
        content = source.read()
        name = getattr(source, "name", "<user dictionary>")
        if isinstance(content, str):
            content = content.encode("utf-8", "surrogatepass")
        return bytes(content), str(name)
    raise TypeError("kavu: load_userdict takes a path or a file object, not %s" % type(source).__name__)


class UserWords:
    """The engine's user dictionary of one Segmenter, made on first use.
    main=True: a main dictionary, which replaces the engine's default one
    for the handles that list it. base: the UserWords whose words lend a
    frequency and tag to words added without them (else the default
    dictionary lends them).
    REQUIRES for every call but `name`: the engine's gate held for writing."""

    def __init__(self, engine, *, main=False, base=None):
        self._engine = engine
        self._main = main
        self._base = base
        self.name = None
        self.dirty = False
        self.has_user_tags = False

    @property
    def reversed_name(self):
        return self.name + "_rev"

    def _ensure(self):
        if self.name is not None:
            return
        name = "kavu_%s_%d_%d" % ("main" if self._main else "user", os.getpid(), next(_names))
        lib = self._engine.lib
        if lib.KAVU_User_Dict_Create(name.encode("ascii"), USER_MAIN if self._main else 0) < 0:
            raise KavuError("kavu: no user dictionary could be made (the registry is full?)")
        if self._base is not None:
            self._base._ensure()
            if not lib.KAVU_User_Dict_Set_Base(name.encode("ascii"), self._base.name.encode("ascii")):
                lib.KAVU_User_Dict_Free(name.encode("ascii"))
                raise KavuError("kavu: the user words cannot lean on the main dictionary")
        self.name = name

    def _note_tag(self, tag):
        if tag and tag not in self._engine.tags:
            self.has_user_tags = True

    def want_reversed(self):
        """Makes the engine keep the reversed twin of the words (for reverse
        longest match) from now on."""
        if not self._engine.lib.KAVU_User_Dict_Create(self.name.encode("ascii"), USER_REVERSED) >= 0:
            raise KavuError("kavu: the reversed user words could not be made")

    def load(self, source):
        """Adds the lines of a path or file object; returns the number of words taken."""
        content, label = _read_source(source)
        self._ensure()
        skipped = []

        def report(_context, line, message):
            skipped.append((line, message.decode("utf-8", "replace")))

        callback = USER_REPORT(report)
        taken = self._engine.lib.KAVU_User_Dict_Load_Text(self.name.encode("ascii"), content,
                                                           len(content), callback, None)
        for line, message in skipped:
            warnings.warn("kavu: %s:%d: %s; line skipped" % (label, line, message), UserDictWarning,
                          stacklevel=4)
        if taken < 0:
            raise KavuError("kavu: the user dictionary %s could not be loaded; the words stay as "
                            "they were" % label)
        # Tags of the file are not known here: look for user tags from now on.
        self.has_user_tags = True
        self.dirty = False
        return taken

    def add(self, word, freq, tag):
        if not isinstance(word, str):
            raise TypeError("kavu: a word is a str, not %s" % type(word).__name__)
        if not word.strip():
            raise KavuError("kavu: add_word needs a word, not %r" % word)
        frequency = -1  # none: the engine chooses
        if freq is not None:
            frequency = int(freq)
            if frequency < 0:
                raise KavuError("kavu: the frequency of %r must not be negative" % word)
            frequency = min(frequency, 2**31 - 1)
        if tag is not None and not isinstance(tag, str):
            raise TypeError("kavu: a tag is a str, not %s" % type(tag).__name__)
        self._ensure()
        if not self._engine.lib.KAVU_User_Dict_Add_Word(self.name.encode("ascii"), _utf8(word),
                                                        frequency, _utf8(tag) if tag else None):
            raise KavuError("kavu: %r cannot be a word (at most 255 bytes in %s)" % (word, ENCODING))
        self._note_tag(tag)
        self.dirty = True

    def delete(self, word):
        if not isinstance(word, str) or not word.strip():
            raise KavuError("kavu: del_word needs a word, not %r" % (word,))
        self._ensure()
        if not self._engine.lib.KAVU_User_Dict_Delete_Word(self.name.encode("ascii"), _utf8(word)):
            raise KavuError("kavu: %r cannot be a word (at most 255 bytes in %s)" % (word, ENCODING))
        self.dirty = True

    def frequency(self, word):
        """The published frequency of a user word, or None."""
        if self.name is None:
            return None
        found = self._engine.lib.KAVU_User_Dict_Frequency(self.name.encode("ascii"), _utf8(word))
        return None if found < 0 else found

    def commit(self):
        if self.dirty:
            if not self._engine.lib.KAVU_User_Dict_Commit(self.name.encode("ascii")):
                raise KavuError("kavu: the user words could not be published (out of memory?)")
            self.dirty = False

    def free(self):
        if self.name is not None:
            self._engine.lib.KAVU_User_Dict_Free(self.name.encode("ascii"))
            self.name = None


def _utf8(text):
    try:
        return text.encode("utf-8")
    except UnicodeEncodeError:
        raise KavuError("kavu: %r is not valid text (a lone surrogate)" % text) from None


def word_list(engine, name):
    """{word: (frequency, tag code)} of every word of the registered
    dictionary `name` (tag code -1: none). REQUIRES: no dictionary changes
    meanwhile (the gate held)."""
    lib = engine.lib
    encoded = name.encode(ENCODING)
    size = lib.KAVU_Dict_Word_List(encoded, None, 0)
    if size < 0:
        raise KavuError("kavu: no dictionary %s to list" % name)
    buffer = ctypes.create_string_buffer(size)
    if lib.KAVU_Dict_Word_List(encoded, buffer, size) != size:
        raise KavuError("kavu: the words of %s changed while they were listed" % name)
    words = {}
    for line in buffer.raw.decode(ENCODING).split("\n")[:-1]:
        word, frequency, code = line.rsplit("\t", 2)
        words[word] = (int(frequency), int(code))
    return words


def ensure_loaded(engine, name):
    """Registers the dictionary `name` beside the library (no-op when it is)."""
    if engine.lib.Dict_Search(name.encode(ENCODING)):
        return
    mark = engine.log_mark()
    handle = engine.lib.Dict_Load_New(name.encode(ENCODING), b"")
    if handle < 0:
        raise KavuError("kavu: dictionary %s cannot be loaded" % name, engine.log_since(mark))
    engine.lib.Dict_Delete_Handle(handle)

