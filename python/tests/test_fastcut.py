"""kavu._fastcut, the call that segments without the interpreter lock, and
the ctypes path it stands in for: both give the same words, tags and
offsets; the native encoder gives the codec's bytes; a text cut on several
threads gives what one thread gives; the package falls back to ctypes when
the extension is missing or cannot be loaded."""

import contextlib
import os
import shutil
import warnings

import pytest

import kavu
from conftest import needs_dicts
from kavu import _engine

FASTCUT = _engine.engine().fastcut
needs_fastcut = pytest.mark.skipif(FASTCUT is None, reason="kavu._fastcut is not built beside libKAVU.so")

pytestmark = needs_dicts

MANY_LINES = "我们爱北京天安门。研究生命的起源，他说的确实在理。\n" * 14000  # over 1 MiB: several pieces, two threads
TRICKY_TEXTS = [
    "",
    "𠀀𠀁中国𪚥人",                                    # four-byte GB18030 codes (CJK extension B)
    "\u0080\u00ff\u0451\u2e81 \ue5e5\u1e3f",         # BMP characters with four-byte and rare two-byte codes
    "€ 欧元，½ ☃ 한국어 日本語です 🙂🙂人民 𝔘𝔫𝔦",    # outside GBK
    "a\ud800b中国\udfff",                           # lone surrogates (become U+FFFD)
    "x\0y中国\0\0",                                  # zero characters
    "\r\n\t  中国\r\n\ufeff开头\u3000\u00a0结束",
    "iPhone 15 Pro，售价5999元。2024年1月1日KAVU发布了0.1版。",
    "云计算和𠀀𠀁词，€欧元与苹果手机。",               # user words below
    "中华人民共和国" * 20000,                         # one long line
    MANY_LINES,
]
USER_WORDS = [("云计算", 5, None), ("𠀀𠀁词", 500, "nz"), ("€欧元", 500, "PRODUCT"), ("苹果手机", 50000, "n")]
RECOGNITIONS = [_engine.RECOGNIZE_ALL, _engine.RECOGNIZE_ALL & ~_engine.RECOGNIZE_UNKNOWN, 0]


@contextlib.contextmanager
def ctypes_only():
    engine = _engine.engine()
    saved, engine.fastcut = engine.fastcut, None
    try:
        yield
    finally:
        engine.fastcut = saved


def everything(segmenter, text):
    """What a segmenter gives for text: words in every recognition, tags,
    offsets, words of a second thread sharing the text, and the untagged modes."""
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", UnicodeWarning)
        return {
            "lcut": [segmenter.lcut(text, recognition=flags) for flags in RECOGNITIONS],
            "cut": list(segmenter.cut(text)),
            "posseg": [tuple(p) for p in segmenter.posseg(text)],
            "tagged": [tuple(p) for p in segmenter.posseg(text, "tagged", recognition=0)],
            "tokenize": list(segmenter.tokenize(text)),
            "threads": segmenter.lcut(text, threads=3),
            "forward": segmenter.lcut(text, "forward"),
            "reverse": segmenter.lcut(text, "reverse"),
        }


@pytest.fixture(scope="module")
def segmenter():
    with kavu.Segmenter() as segmenter:
        for word, freq, tag in USER_WORDS:
            segmenter.add_word(word, freq, tag)
        yield segmenter


@needs_fastcut
@pytest.mark.parametrize("text", TRICKY_TEXTS, ids=range(len(TRICKY_TEXTS)))
def test_both_paths_give_the_same(text, segmenter):
    fast = everything(segmenter, text)
    with ctypes_only():
        slow = everything(segmenter, text)
    assert fast == slow
    plain = text.replace("\ud800", "\ufffd").replace("\udfff", "\ufffd")
    assert "".join(fast["cut"]) == plain


@needs_fastcut
def test_user_words_and_tags_come_through():
    with kavu.Segmenter() as segmenter:
        for word, freq, tag in USER_WORDS:
            segmenter.add_word(word, freq, tag)
        pairs = [tuple(p) for p in segmenter.posseg("云计算和𠀀𠀁词，€欧元与苹果手机。")]
    assert ("𠀀𠀁词", "nz") in pairs and ("€欧元", "PRODUCT") in pairs and ("苹果手机", "n") in pairs


@needs_fastcut
def test_the_encoder_gives_the_codec_bytes():
    planes = "".join(chr(code) for code in range(0x110000) if not 0xD800 <= code <= 0xDFFF)
    assert FASTCUT.encode(planes) == planes.encode("gb18030")


@needs_fastcut
@pytest.mark.parametrize("threads", [1, 2, 4, 16])
def test_one_text_on_several_threads_gives_what_one_gives(threads):
    # Lines of different lengths, so that the pieces of each thread count end elsewhere.
    text = "".join("第%d行：研究生命的起源，%s\n" % (n, "他说的确实在理" * (n % 7)) for n in range(20000))
    with kavu.Segmenter() as segmenter:
        expected = segmenter.lcut(text, threads=1)
        assert segmenter.lcut(text, threads=threads) == expected
    assert "".join(expected) == text


@pytest.mark.parametrize("threads", [0, -1, 1.5])
def test_bad_thread_count_is_a_value_error(threads):
    with kavu.Segmenter() as segmenter, pytest.raises(ValueError, match="threads"):
        segmenter.lcut("研究生命", threads=threads)


@pytest.fixture(autouse=True)
def _fastcut_not_turned_off(monkeypatch):
    monkeypatch.delenv("KAVU_FASTCUT", raising=False)


def _load(directory):
    engine = _engine.engine()
    return _engine._load_fastcut(engine.lib, str(directory), engine.zero_tag)


def test_missing_extension_means_ctypes(tmp_path):
    assert _load(tmp_path) is None


def test_a_file_that_cannot_be_loaded_warns_and_means_ctypes(tmp_path):
    (tmp_path / _engine.FASTCUT_FILE).write_bytes(b"not a shared object")
    with pytest.warns(RuntimeWarning, match="segmenting through ctypes"):
        assert _load(tmp_path) is None


@needs_fastcut
def test_a_python_without_the_stable_abi_uses_ctypes(tmp_path, monkeypatch):
    shutil.copy(os.path.join(_engine.engine().directory, _engine.FASTCUT_FILE), tmp_path)
    assert _load(tmp_path) is not None
    monkeypatch.setattr(_engine.importlib.machinery, "EXTENSION_SUFFIXES", [".cpython-399-x86_64-linux-gnu.so"])
    assert _load(tmp_path) is None
    monkeypatch.undo()
    monkeypatch.setenv("KAVU_FASTCUT", "0")
    assert _load(tmp_path) is None
