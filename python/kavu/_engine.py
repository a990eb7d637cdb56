"""Finds and loads libKAVU.so, declares the calls this package makes, and
keeps the process-wide engine state: one library per process, initialised
once, its dictionaries shared by every Segmenter.

The engine reads its default dictionaries from the directory of the loaded
library and writes its log there when it may; user dictionaries live in
the engine's memory only, so a read-only installation works as well.
"""

import ctypes
import importlib.machinery
import importlib.util
import os
import sys
import threading
import warnings

LIBRARY_FILE = "libKAVU.so"
# kavu._fastcut, built beside the library for CPython's stable ABI.
FASTCUT_FILE = "kavu_fastcut.abi3.so"
FASTCUT_SUFFIX = ".abi3.so"
LOG_FILE = "KAVU_information.log"
ENCODING = "gb18030"

# Registry and handle capacities given to Dict_Init_New; each Segmenter uses
# a few handles, each user dictionary two registry slots.
DICT_CAPACITY = 1024
HANDLE_CAPACITY = 4096


# The line report of KAVU_User_Dict_Load_Text: (context, line, message).
USER_REPORT = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.c_int32, ctypes.c_char_p)
USER_REVERSED = 1
USER_MAIN = 2
USER_TAG_FIRST = 1024
# Recognition flags of the tagged modes (KAVU_RECOGNIZE_ in KAVU.h).
RECOGNIZE_UNKNOWN = 0x1
RECOGNIZE_NUMBERS = 0x2
RECOGNIZE_LATIN = 0x4
RECOGNIZE_ALL = 0x7


class KavuError(RuntimeError):
    """A failed engine call. `log_line` is the engine's own description of
    the failure (the last line it wrote to its log), or None."""

    def __init__(self, message, log_line=None):
        if log_line:
            message = "%s: %s" % (message, log_line)
        super().__init__(message)
        self.log_line = log_line


def _candidate_paths():
    """Where the library is looked for, in order (KAVU_LIBRARY aside)."""
    package_dir = os.path.dirname(os.path.abspath(__file__))
    paths = [os.path.join(package_dir, "lib", LIBRARY_FILE),  # an installed wheel
             os.path.join(package_dir, LIBRARY_FILE),
             # the source tree: python/kavu -> build/lib
             os.path.join(os.path.dirname(os.path.dirname(package_dir)), "build", "lib", LIBRARY_FILE)]
    # An installed prefix: P/lib/pythonX.Y/site-packages/kavu -> P/lib/kavu.
    parent = package_dir
    for _ in range(5):
        parent = os.path.dirname(parent)
        paths.append(os.path.join(parent, "lib", "kavu", LIBRARY_FILE))
    for prefix in (sys.prefix, "/usr/local", "/usr"):
        paths.append(os.path.join(prefix, "lib", "kavu", LIBRARY_FILE))
    unique = []
    for path in paths:
        if path not in unique:
            unique.append(path)
    return unique


def _loaded_path(lib):
    """The file the dynamic loader mapped for `lib` (dladdr on one of its calls)."""

    class DlInfo(ctypes.Structure):
        _fields_ = [("dli_fname", ctypes.c_char_p), ("dli_fbase", ctypes.c_void_p),
                    ("dli_sname", ctypes.c_char_p), ("dli_saddr", ctypes.c_void_p)]

    dladdr = ctypes.CDLL(None).dladdr
    dladdr.argtypes = [ctypes.c_void_p, ctypes.POINTER(DlInfo)]
    info = DlInfo()
    if not dladdr(ctypes.cast(lib.Get_POS, ctypes.c_void_p), ctypes.byref(info)):
        return None
    return os.path.realpath(os.fsdecode(info.dli_fname))


def find_and_load():
    """Loads libKAVU.so: from $KAVU_LIBRARY (a file or its directory) when set,
    otherwise beside this package, in an installed prefix's lib/kavu, then
    through the loader path. Raises ImportError naming every place tried."""
    explicit = os.environ.get("KAVU_LIBRARY")
    if explicit:
        path = os.path.join(explicit, LIBRARY_FILE) if os.path.isdir(explicit) else explicit
        try:
            return ctypes.CDLL(os.path.abspath(path))
        except OSError as error:
            raise ImportError("kavu: KAVU_LIBRARY=%s cannot be loaded: %s" % (explicit, error)) from None
    tried = []
    for path in _candidate_paths():
        if os.path.exists(path):
            try:
                return ctypes.CDLL(path)
            except OSError as error:
                tried.append("%s (%s)" % (path, error))
        else:
            tried.append(path)
    try:
        return ctypes.CDLL(LIBRARY_FILE)
    except OSError:
        tried.append("the loader path (LD_LIBRARY_PATH, ld.so.cache)")
    raise ImportError("kavu: %s not found; looked in: %s. Set KAVU_LIBRARY to its path."
                      % (LIBRARY_FILE, ", ".join(tried)))


def _declare(lib):
    i32, i16, boolean, text = ctypes.c_int32, ctypes.c_int16, ctypes.c_bool, ctypes.c_char_p
    p32, p16 = ctypes.POINTER(i32), ctypes.POINTER(i16)
    # Name lists are variadic and end with "": this package always passes one
    # comma-joined argument and the "".
    signatures = {
        "Dict_Init_New": ([text, i32, i32, i32, i32], boolean),
        "Reset_Threadnum": ([i32], boolean),
        "Dict_Load_New": ([text, text], i32),
        "Dict_Get_Handle": ([text, text], i32),
        "Dict_Delete_Handle": ([i32], boolean),
        "Dict_Unload_New": ([i32], boolean),
        "Dict_Search": ([text], boolean),
        "createIndex": ([text, i32], boolean),
        "XQ_Word_Sect": ([text, p32, i32, i32, i32, p16, i32, boolean, boolean, boolean], boolean),
        "XQ_ALL_Sect": ([text, p32, p32, i32, i32, i32], i32),
        "Get_POS": ([i32], text),
        "Dict_Search_Get_Info": ([text, i32, ctypes.c_char_p, i32], i32),
        "Dict_Search_Word": ([text, i32], boolean),
        "KAVU_User_Dict_Create": ([text, i32], i32),
        "KAVU_User_Dict_Load_Text": ([text, text, i32, USER_REPORT, ctypes.c_void_p], i32),
        "KAVU_User_Dict_Add_Word": ([text, text, i32, text], boolean),
        "KAVU_User_Dict_Delete_Word": ([text, text], boolean),
        "KAVU_User_Dict_Commit": ([text], boolean),
        "KAVU_User_Dict_Free": ([text], boolean),
        "KAVU_User_Tag_Name": ([i32], text),
        "KAVU_User_Dict_Frequency": ([text, text], i32),
        "KAVU_User_Dict_Set_Base": ([text, text], boolean),
        "KAVU_Dict_Word_List": ([text, ctypes.c_char_p, ctypes.c_int64], ctypes.c_int64),
        "KAVU_User_Sect_Text": ([text, i32, i32, i32, ctypes.c_uint32, ctypes.c_char_p, i32, p32, p16,
                                 i32, p32, p32], i32),
    }
    for name, (argtypes, restype) in signatures.items():
        function = getattr(lib, name)
        function.argtypes = argtypes
        function.restype = restype


def _load_fastcut(lib, directory, zero_tag):
    """kavu._fastcut from beside the library, bound to it: the segmentation
    call that releases the interpreter lock for all but making the words.
    None, and segmentation goes through ctypes alone, when it is not there
    (a build without Python's headers), when this Python cannot load it (not
    CPython 3.10 or later) or when KAVU_FASTCUT=0 turns it off."""
    if os.environ.get("KAVU_FASTCUT") == "0" or directory is None:
        return None
    path = os.path.join(directory, FASTCUT_FILE)
    if (not os.path.exists(path) or sys.version_info < (3, 10)
            or FASTCUT_SUFFIX not in importlib.machinery.EXTENSION_SUFFIXES):
        return None
    try:
        spec = importlib.util.spec_from_file_location("kavu._fastcut", path)
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        module.bind(ctypes.cast(lib.KAVU_User_Sect_Text, ctypes.c_void_p).value, zero_tag)
    except (ImportError, OSError, RuntimeError) as error:
        warnings.warn("kavu: %s cannot be used (%s); segmenting through ctypes" % (path, error),
                      RuntimeWarning, stacklevel=2)
        return None
    return module


class Engine:
    """The loaded library and the state this process keeps about it."""

    def __init__(self, lib):
        _declare(lib)
        self.lib = lib
        self.path = _loaded_path(lib)
        self.directory = os.path.dirname(self.path) if self.path else None
        fst_pos = (ctypes.c_char_p * 48 * 2).in_dll(lib, "FST_POS")
        # Index = part-of-speech code; the engine's tag texts are ASCII.
        self.tags = tuple(fst_pos[0][code].decode("ascii") for code in range(47))
        # A zero character is a word of its own, tagged "x" (the engine never sees it).
        self.zero_tag = self.tags.index("x")
        self.fastcut = _load_fastcut(lib, self.directory, self.zero_tag)
        self._init_lock = threading.Lock()
        self._initialised = False
        self._threads = 8
        self.gate = Gate()

    # -- initialisation --------------------------------------------------
    def ensure_initialised(self):
        with self._init_lock:
            if self._initialised:
                return
            mark = self.log_mark()
            with self.gate.writing():
                if not self.lib.Dict_Init_New(None, DICT_CAPACITY, HANDLE_CAPACITY, 0, 0):
                    raise KavuError("the engine could not be initialised", self.log_since(mark))
            self._initialised = True
        # Every core may run a mode-3 call at once (the engine starts with 8).
        self.raise_threads(os.cpu_count() or 1)

    def raise_threads(self, threads):
        """Allows `threads` concurrent mode-3 calls (the engine never lowers it)."""
        with self._init_lock:
            if threads > self._threads:
                with self.gate.writing():
                    self.lib.Reset_Threadnum(threads)
                self._threads = threads

    def tag_of(self, code):
        """The tag text of `code`: an engine tag, or a user tag (USER_TAG_FIRST and up)."""
        if 0 <= code < len(self.tags):
            return self.tags[code]
        if code >= USER_TAG_FIRST:
            name = self.lib.KAVU_User_Tag_Name(code)
            if name is not None:
                return name.decode("utf-8")
        return self.lib.Get_POS(code).decode(ENCODING)

    # -- the log beside the library -----------------------------------------
    @property
    def log_path(self):
        return os.path.join(self.directory, LOG_FILE) if self.directory else None

    def log_mark(self):
        """The log's current size: log_since(mark) gives what comes after it."""
        try:
            return os.path.getsize(self.log_path)
        except (OSError, TypeError):
            return 0

    def log_since(self, mark):
        """The last line the engine wrote after `mark`, without its time stamp."""
        try:
            with open(self.log_path, "rb") as log:
                size = os.fstat(log.fileno()).st_size
                if size < mark:  # the log was replaced
                    mark = 0
                log.seek(max(mark, size - 4096))
                tail = log.read()
        except (OSError, TypeError):
            return None
        lines = [line for line in tail.replace(b"\r", b"").split(b"\n") if line.strip()]
        if not lines:
            return None
        return lines[-1].split(b"\t", 1)[-1].decode(ENCODING, "replace")


class Gate:
    """Segmentation calls run side by side; loading and unloading dictionaries
    waits until none runs, and holds the others off while it works. A
    waiting change goes first: new segmentations wait behind it, so that a
    stream of them cannot hold it off for ever."""

    def __init__(self):
        self._cond = threading.Condition(threading.Lock())
        self._readers = 0
        self._writing = False
        self._writers_waiting = 0

    def enter_reading(self):
        with self._cond:
            while self._writing or self._writers_waiting:
                self._cond.wait()
            self._readers += 1

    def leave_reading(self):
        with self._cond:
            self._readers -= 1
            if self._readers == 0:
                self._cond.notify_all()

    def writing(self):
        return _Writing(self)


class _Writing:
    def __init__(self, gate):
        self._gate = gate

    def __enter__(self):
        gate = self._gate
        with gate._cond:
            gate._writers_waiting += 1
            try:
                while gate._writing or gate._readers:
                    gate._cond.wait()
            finally:
                gate._writers_waiting -= 1
            gate._writing = True

    def __exit__(self, *exc):
        gate = self._gate
        with gate._cond:
            gate._writing = False
            gate._cond.notify_all()
        return False


_engine = None
_engine_lock = threading.Lock()


def engine():
    """The process's Engine; loads the library on first use."""
    global _engine
    with _engine_lock:
        if _engine is None:
            _engine = Engine(find_and_load())
        return _engine
