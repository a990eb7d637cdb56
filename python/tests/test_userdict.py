"""User words: jieba's file format, every mode, warnings for bad lines,
nothing written anywhere, and the state kept when something fails."""

import io
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import warnings

import pytest

import kavu
from conftest import needs_corpus_dicts, needs_dicts
from kavu import _engine

pytestmark = needs_dicts

TEXT = "李小福是创新办主任也是云计算方面的专家"
USERDICT = "云计算 5\n李小福 2 nr\n创新办 3 i\n"


@pytest.fixture
def tokenizer():
    tokenizer = kavu.Tokenizer()
    yield tokenizer
    tokenizer._reset()


def _load(tokenizer, content):
    """Loads `content` (str or bytes) and returns the warnings it gave."""
    source = io.BytesIO(content if isinstance(content, bytes) else content.encode("utf-8"))
    source.name = "user.txt"
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        tokenizer.load_userdict(source)
    return [str(w.message) for w in caught]


def test_user_words_are_cut_out_and_tagged(tokenizer):
    before = tokenizer.lcut(TEXT)
    assert "云计算" not in before and "李小福" not in before
    assert _load(tokenizer, USERDICT) == []
    assert tokenizer.lcut(TEXT) == ["李小福", "是", "创新办", "主任", "也", "是", "云计算", "方面", "的", "专家"]
    pairs = kavu.posseg.POSTokenizer(tokenizer).lcut(TEXT)
    assert pairs[0] == ("李小福", "nr") and pairs[2] == ("创新办", "i")
    assert kavu.Tokenizer().lcut(TEXT) == before  # another tokenizer has its own words


@pytest.mark.parametrize("line, word, freq", [
    ("云计算 5", "云计算", 5),
    ("Edu Trust认证 2000", "Edu Trust认证", 2000),   # blanks inside the word: jieba's rule
    ("\ufeff云计算 7 ns", "云计算", 7),                # a BOM
    ("云计算 8 n\r", "云计算", 8),                      # CR LF
    ("笑脸😀 9", "笑脸😀", 9),                          # outside GBK: GB18030 holds it
])
def test_lines_of_jiebas_format(tokenizer, line, word, freq):
    assert _load(tokenizer, "\n\n" + line + "\n\n") == []
    assert tokenizer.get_FREQ(word) == freq


def test_any_tag_is_kept(tokenizer):
    assert _load(tokenizer, "苹果手机 50000 PRODUCT\n大数据 50000 nrfg\n") == []
    assert kavu.posseg.POSTokenizer(tokenizer).lcut("苹果手机和大数据") == [
        ("苹果手机", "PRODUCT"), ("和", "c"), ("大数据", "nrfg")]


def test_bad_lines_are_reported_with_their_number_and_skipped(tokenizer):
    content = "云计算 5\n\xff\xfe 3\n".encode("utf-8").replace("\xff\xfe".encode("utf-8"), b"\xff\xfe")
    content += ("长" * 200 + "\n").encode("utf-8") + "李小福 2 nr\n".encode("utf-8")
    messages = _load(tokenizer, content)
    assert messages == ["kavu: user.txt:2: invalid UTF-8; line skipped",
                        "kavu: user.txt:3: the word is longer than 255 bytes in GB18030; line skipped"]
    assert tokenizer.lcut(TEXT)[:1] == ["李小福"] and "云计算" in tokenizer.lcut(TEXT)


def test_a_path_and_a_text_file_object_work_too(tokenizer, tmp_path):
    path = tmp_path / "user.txt"
    path.write_text(USERDICT, encoding="utf-8")
    tokenizer.load_userdict(str(path))
    assert "云计算" in tokenizer.lcut(TEXT)
    other = kavu.Tokenizer()
    other.load_userdict(io.StringIO(USERDICT))
    assert other.lcut(TEXT) == tokenizer.lcut(TEXT)


def test_add_and_delete_words(tokenizer):
    tokenizer.add_word("云计算")
    tokenizer.add_word("方面的专家", 100000, "n")
    assert tokenizer.lcut(TEXT)[-2:] == ["云计算", "方面的专家"]
    tokenizer.del_word("方面的专家")
    tokenizer.del_word("专家")                      # a word of the default dictionary
    assert tokenizer.lcut(TEXT)[-4:] == ["方面", "的", "专", "家"]
    assert tokenizer.get_FREQ("专家") == 0
    tokenizer.del_word("从未加过的词")               # never added: nothing to undo, no harm
    assert tokenizer.lcut("从未加过的词") == kavu.lcut("从未加过的词")


@pytest.mark.parametrize("call, error", [
    (lambda t: t.add_word(""), kavu.KavuError),
    (lambda t: t.add_word("   "), kavu.KavuError),
    (lambda t: t.add_word("云", -1), kavu.KavuError),
    (lambda t: t.add_word("长" * 200), kavu.KavuError),
    (lambda t: t.del_word(""), kavu.KavuError),
    (lambda t: t.add_word(5), TypeError),
    (lambda t: t.load_userdict("/nonexistent/user.txt"), kavu.KavuError),
    (lambda t: t.load_userdict(5), TypeError),
])
def test_bad_words_raise_and_keep_the_words(tokenizer, call, error):
    tokenizer.add_word("云计算", 5)
    with pytest.raises(error):
        call(tokenizer)
    assert "云计算" in tokenizer.lcut(TEXT)


def test_longest_match_modes_see_user_words():
    with kavu.Segmenter("forward") as forward, kavu.Segmenter("reverse") as reverse:
        for segmenter in (forward, reverse):
            segmenter.load_userdict(io.StringIO("云计算方面\n"))
            assert "云计算方面" in segmenter.lcut(TEXT)


@needs_corpus_dicts
def test_search_modes_find_words_inside_longer_ones(tokenizer):
    # 计算所 is a word the unknown-word model finds; its parts come before it.
    assert tokenizer.lcut_for_search("中国科学院计算所") == ["中国", "科学", "学院", "科学院", "计算", "计算所"]
    assert list(tokenizer.tokenize("科学院", mode="search")) == [
        ("科学", 0, 2), ("学院", 1, 3), ("科学院", 0, 3)]


def test_suggest_freq_joins_and_splits(tokenizer):
    assert tokenizer.lcut("台中") == ["台", "中"]
    assert tokenizer.suggest_freq("台中", tune=True) > 0
    assert tokenizer.lcut("台中") == ["台中"]
    assert tokenizer.suggest_freq(("台", "中"), tune=True) >= 0
    assert tokenizer.lcut("台中") == ["台", "中"]


def _listing(directory):
    return sorted(os.listdir(directory))


def test_nothing_is_written_beside_the_library_or_in_a_cache(tokenizer, tmp_path, monkeypatch):
    monkeypatch.setenv("XDG_CACHE_HOME", str(tmp_path / "cache"))
    directory = _engine.engine().directory
    before = [f for f in _listing(directory) if f != "KAVU_information.log"]
    for _ in range(3):
        _load(tokenizer, USERDICT)
        tokenizer.add_word("新词%d" % _)
        tokenizer.lcut(TEXT)
    assert [f for f in _listing(directory) if f != "KAVU_information.log"] == before
    assert not (tmp_path / "cache").exists()


def test_closed_tokenizer_gives_its_words_back(tokenizer):
    _load(tokenizer, USERDICT)
    tokenizer.lcut(TEXT)
    name = tokenizer._segmenter._user.name
    lib = _engine.engine().lib
    lib.KAVU_User_Dict_Size.argtypes = [kavu._engine.ctypes.c_char_p]
    assert lib.KAVU_User_Dict_Size(name.encode()) == 3
    tokenizer._reset()
    assert lib.KAVU_User_Dict_Size(name.encode()) == -1


READ_ONLY_SCRIPT = """
import io, kavu
kavu.load_userdict(io.StringIO("云计算 5\\n"))
kavu.add_word("李小福", 2, "nr")
print(" ".join(kavu.lcut("李小福是云计算方面的专家")))
"""


@pytest.fixture
def open_dir():
    """A directory every user may enter (pytest's tmp_path is private)."""
    path = tempfile.mkdtemp(prefix="kavu_ro_")
    os.chmod(path, 0o755)
    yield pathlib.Path(path)
    for root, dirs, _ in os.walk(path):
        for name in dirs:
            os.chmod(os.path.join(root, name), 0o755)
    shutil.rmtree(path)


@pytest.mark.skipif(not hasattr(os, "geteuid"), reason="needs POSIX users")
def test_a_read_only_installation_serves_another_user(open_dir):
    tmp_path = open_dir
    source = _engine.engine().directory
    lib = tmp_path / "lib"
    lib.mkdir()
    for name in os.listdir(source):
        if name.endswith(".so") or name.startswith("sys_"):
            shutil.copy(os.path.join(source, name), lib)
    package = tmp_path / "pkg"
    shutil.copytree(os.path.dirname(kavu.__file__), package / "kavu",
                    ignore=shutil.ignore_patterns("__pycache__"))
    for path in (lib, package):
        for root, dirs, files in os.walk(path):
            for name in dirs + files:
                os.chmod(os.path.join(root, name), 0o555 if name in dirs or name.endswith(".so") else 0o444)
        os.chmod(path, 0o555)
    env = dict(os.environ, KAVU_LIBRARY=str(lib / "libKAVU.so"), PYTHONPATH=str(package),
               HOME=str(tmp_path), PYTHONDONTWRITEBYTECODE="1")
    user = {}
    if os.geteuid() == 0:  # run as nobody, for whom nothing here is writable
        user = {"user": 65534, "group": 65534}
    done = subprocess.run([sys.executable, "-c", READ_ONLY_SCRIPT], env=env, cwd=str(tmp_path),
                          capture_output=True, text=True, **user)
    assert done.returncode == 0, done.stderr
    assert done.stdout.split() == ["李小福", "是", "云计算", "方面", "的", "专家"]
    assert not [name for name in os.listdir(lib) if not (name.endswith(".so") or name.startswith("sys_"))]
