"""KAVU for Python: Chinese word segmentation and part-of-speech tagging.

    import kavu
    kavu.lcut("我们爱北京。")                 # ['我们', '爱', '北京', '。']
    [tuple(p) for p in kavu.posseg.cut("我们爱北京。")]   # [('我们', 'r'), ...]

Text in and out is str. The functions here use one process-wide Segmenter;
make a Segmenter of your own for explicit lifetimes, other modes, or
parallel calls from threads (mode "concurrent").

Importing the package loads libKAVU.so (_engine.find_and_load says where
it looks); when there is none, ImportError lists every place tried.
"""

import threading

from . import _engine
from ._engine import KavuError
from ._segmenter import MODES, Segmenter

__all__ = ["KavuError", "MODES", "Segmenter", "cut", "lcut", "load_userdict", "posseg",
           "tokenize"]
__version__ = "0.1.0"

_engine.engine()  # fails the import when there is no library

_default_segmenter = None
_default_lock = threading.Lock()


def _default():
    global _default_segmenter
    with _default_lock:
        if _default_segmenter is None:
            _default_segmenter = Segmenter()
        return _default_segmenter


def cut(text, cut_all=False, *, mode=None):
    """Generator of the words of text (cut_all=True: mode "all")."""
    return _default().cut(text, "all" if cut_all else mode)


def lcut(text, cut_all=False, *, mode=None):
    """The words of text, as a list."""
    return _default().lcut(text, "all" if cut_all else mode)


def tokenize(text, *, mode=None):
    """Generator of (word, start, end), offsets in characters."""
    return _default().tokenize(text, mode)


def load_userdict(source):
    """Adds a user dictionary (path or file of `word [freq] [tag]` lines) to
    the process-wide Segmenter."""
    _default().load_userdict(source)


from . import posseg  # noqa: E402  (posseg uses _default)
