"""KAVU for Python: Chinese word segmentation and part-of-speech tagging,
with jieba 0.42's interface.

    import kavu as jieba
    jieba.lcut("我们爱北京天安门。")          # ['我们', '爱', '北京', '天安门', '。']
    [tuple(p) for p in jieba.posseg.cut("我们爱北京。")]   # [('我们', 'r'), ...]

The module-level functions are those of the default Tokenizer `kavu.dt`;
make a Tokenizer of your own for words of its own, or a Segmenter for the
engine's other modes. Text in and out is str.

Importing the package loads libKAVU.so (_engine.find_and_load says where
it looks); when there is none, ImportError lists every place tried.
"""

from . import _engine
from ._engine import KavuError
from ._segmenter import MODES, Segmenter
from ._tokenizer import DEFAULT_DICT, Tokenizer
from ._userdict import UserDictWarning

__version__ = "0.2.0"

_engine.engine()  # fails the import when there is no library

dt = Tokenizer()

initialize = dt.initialize
set_dictionary = dt.set_dictionary
cut = dt.cut
lcut = dt.lcut
cut_for_search = dt.cut_for_search
lcut_for_search = dt.lcut_for_search
tokenize = dt.tokenize
load_userdict = dt.load_userdict
add_word = dt.add_word
del_word = dt.del_word
suggest_freq = dt.suggest_freq
get_FREQ = dt.get_FREQ  # noqa: N816  (jieba's name)
get_DAG = dt.get_DAG  # noqa: N816
calc = dt.calc
get_dict_file = dt.get_dict_file
user_word_tag_tab = dt.user_word_tag_tab


def enable_parallel(processnum=None):
    """Module-level cut() and lcut() run on `processnum` threads (default:
    every core) over texts of many lines."""
    dt.enable_parallel(processnum)


def disable_parallel():
    dt.disable_parallel()


def setLogLevel(log_level):  # noqa: N802  (jieba's name)
    """Accepted for jieba programs; this package writes no log."""


__all__ = ["DEFAULT_DICT", "KavuError", "MODES", "Segmenter", "Tokenizer", "UserDictWarning",
           "add_word", "analyse", "calc", "cut", "cut_for_search", "del_word", "disable_parallel",
           "dt", "enable_parallel", "get_DAG", "get_FREQ", "get_dict_file", "initialize", "lcut",
           "lcut_for_search", "load_userdict", "posseg", "setLogLevel", "set_dictionary",
           "suggest_freq", "tokenize", "user_word_tag_tab"]

from . import posseg  # noqa: E402  (posseg uses dt)
from . import analyse  # noqa: E402
