"""User dictionaries: UTF-8 lines `word [freq] [tag]` turned into the
engine's item lines (word TAB freq TAB code TAB freq TAB), indexed with
createIndex (mode 11) and loaded with Dict_Load_New.

createIndex writes the index beside libKAVU.so, and Dict_Load_New reads it
from there, so the library's directory must be writable. Each dictionary is
named after a digest of its items (kavu_user_<digest>): the same items give
the same files, reused by later processes; different items never collide.
A second dictionary holds the same words with their characters reversed,
for reverse longest match.
"""

import hashlib
import os
import shutil
import tempfile

from ._engine import ENCODING, KavuError

DEFAULT_FREQUENCY = 1000
DEFAULT_TAG = "n"
MAX_WORD_BYTES = 255
_INDEX_MODE = 11  # item lines with part-of-speech frequencies, sorted by createIndex
# jieba's tags that have no code of their own and that the rules below would
# not fold onto the right one.
_JIEBA_TAGS = {"en": "nx", "eng": "nx", "mq": "m", "df": "d", "qe": "q", "rr": "r", "rz": "r",
               "vi": "v", "vq": "v", "zg": "g", "in": "i", "jn": "j", "ln": "l",
               "nrfg": "nr", "nrt": "nr"}


def _tag_code(tag, tags):
    """Code of `tag`: the same text, else the same text in another letter
    case, else the tag of its first letter (`nrx` -> `n`); None if none."""
    tag = _JIEBA_TAGS.get(tag, tag)
    if tag in tags:
        return tags.index(tag)
    folded = [code for code, known in enumerate(tags) if known.lower() == tag.lower()]
    if folded:
        return folded[0]
    if tag[:1] in tags:
        return tags.index(tag[:1])
    return None


def _parse_line(line, where, tags):
    fields = line.split()
    word, rest = fields[0], fields[1:]
    frequency, tag = None, None
    for field in rest:
        if field.isdigit() and field.isascii() and frequency is None and tag is None:
            frequency = int(field)
        elif tag is None and not field.isdigit():
            tag = field
        else:
            raise ValueError("%s: expected `word [freq] [tag]`, got %r" % (where, line))
    if frequency == 0:
        raise ValueError("%s: a frequency must be positive" % where)
    try:
        encoded = word.encode(ENCODING)
    except UnicodeEncodeError:
        raise ValueError("%s: %r cannot be encoded" % (where, word)) from None
    if len(encoded) > MAX_WORD_BYTES:
        raise ValueError("%s: a word is at most %d bytes in GB18030" % (where, MAX_WORD_BYTES))
    code = _tag_code(tag or DEFAULT_TAG, tags)
    if code is None:
        raise ValueError("%s: unknown part-of-speech tag %r" % (where, tag))
    return word, min(frequency or DEFAULT_FREQUENCY, 2**31 - 1), code


def read_entries(source, engine):
    """{word: (frequency, code)} from a path or a text file object; a word
    given twice keeps its last line. Raises ValueError on a bad line."""
    if hasattr(source, "read"):
        content = source.read()
        name = getattr(source, "name", "<user dictionary>")
        if isinstance(content, bytes):
            content = content.decode("utf-8")
    elif isinstance(source, (str, os.PathLike)):
        name = os.fspath(source)
        with open(name, encoding="utf-8") as file:
            content = file.read()
    else:
        raise TypeError("kavu: load_userdict takes a path or a file object, not %s"
                        % type(source).__name__)
    entries = {}
    for number, line in enumerate(content.splitlines(), 1):
        line = line.strip().lstrip("\ufeff")
        if line:
            word, frequency, code = _parse_line(line, "%s:%d" % (name, number), engine.tags)
            entries[word] = (frequency, code)
    if not entries:
        raise ValueError("kavu: %s holds no words" % name)
    return entries


def _item_lines(entries, reverse):
    lines = []
    for word, (frequency, code) in sorted(entries.items()):
        key = word[::-1] if reverse else word
        lines.append("%s\t%d\t%d\t%d\t\n" % (key, frequency, code, frequency))
    return "".join(lines).encode(ENCODING)


def ensure_loaded(engine, name):
    """Registers the dictionary `name` beside the library (no-op when it is)."""
    if engine.lib.Dict_Search(name.encode(ENCODING)):
        return
    mark = engine.log_mark()
    handle = engine.lib.Dict_Load_New(name.encode(ENCODING), b"")
    if handle < 0:
        raise KavuError("kavu: dictionary %s cannot be loaded" % name, engine.log_since(mark))
    engine.lib.Dict_Delete_Handle(handle)


def _build(engine, name, items):
    """Writes name.dic / name.ndx beside the library, unless they exist."""
    directory = engine.directory
    if all(os.path.exists(os.path.join(directory, name + ext)) for ext in (".dic", ".ndx")):
        return
    if not os.access(directory, os.W_OK):
        raise KavuError("kavu: user dictionaries are indexed beside libKAVU.so, and %s is not "
                        "writable; copy the library's directory somewhere writable and set "
                        "KAVU_LIBRARY to it" % directory)
    work = tempfile.mkdtemp(prefix="kavu_userdict_")
    try:
        source = os.path.join(work, name + ".txt")
        with open(source, "wb") as file:
            file.write(items)
        mark = engine.log_mark()
        if not engine.lib.createIndex(os.fsencode(source), _INDEX_MODE):
            raise KavuError("kavu: the index of the user dictionary could not be built",
                            engine.log_since(mark))
    finally:
        shutil.rmtree(work, ignore_errors=True)


def install(engine, entries):
    """Builds (when needed) and loads the dictionary of `entries` and its
    reversed twin; returns their names. REQUIRES: the gate held for writing."""
    forward = _item_lines(entries, reverse=False)
    name = "kavu_user_" + hashlib.sha1(forward).hexdigest()[:16]
    names = (name, name + "_rev")
    for dict_name, items in zip(names, (forward, _item_lines(entries, reverse=True))):
        _build(engine, dict_name, items)
        ensure_loaded(engine, dict_name)
    return names


def unload(engine, names):
    """Unloads dictionaries no Segmenter uses any more; their files stay.
    REQUIRES: the gate held for writing and no handle of ours listing them."""
    for name in names:
        handle = engine.lib.Dict_Get_Handle(name.encode(ENCODING), b"")
        if handle >= 0:
            engine.lib.Dict_Unload_New(handle)
