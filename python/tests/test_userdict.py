"""User dictionaries: parsing, index building beside the library, effect
on every mode, sharing between segmenters, and failures."""

import hashlib
import io
import os

import pytest

import kavu
from conftest import needs_dicts, needs_private_copy
from kavu import _engine, _userdict

pytestmark = [needs_dicts, needs_private_copy]

TEXT = "云计算和大数据在北京天安门"
USERDICT = "云计算 5 n\n大数据\n北京天安门 ns\n"


@pytest.fixture
def userdict(tmp_path):
    path = tmp_path / "user.txt"
    path.write_text(USERDICT, encoding="utf-8")
    return path


def _entries(content):
    return _userdict.read_entries(io.StringIO(content), _engine.engine())


def _name_of(content):
    items = _userdict._item_lines(_entries(content), reverse=False)
    return "kavu_user_" + hashlib.sha1(items).hexdigest()[:16]


def _files_of(name):
    return sorted(f for f in os.listdir(_engine.engine().directory) if f.startswith(name))


@pytest.mark.parametrize("content, expected", [
    ("云计算\n", {"云计算": (1000, "n")}),                        # defaults
    ("云计算 5\n", {"云计算": (5, "n")}),
    ("云计算 vn\n", {"云计算": (1000, "vn")}),
    ("\ufeff云计算 7 ns\n\n  \n", {"云计算": (7, "ns")}),          # BOM, blank lines
    ("云计算 1 n\n云计算 2 v\n", {"云计算": (2, "v")}),             # the last line wins
    ("张三 3 nrfg\nPython 4 eng\n谢谢 5 NR\n", {"张三": (3, "nr"), "Python": (4, "nx"), "谢谢": (5, "nr")}),
    ("测试 6 nrx\n", {"测试": (6, "n")}),                          # first letter
])
def test_entries_are_parsed(content, expected):
    tags = _engine.engine().tags
    assert {w: (f, tags[c]) for w, (f, c) in _entries(content).items()} == expected


@pytest.mark.parametrize("content, message", [
    ("好 1 n extra\n", "line 1|:1:"),
    ("好\n坏 n 3\n", ":2:"),
    ("好 0\n", "positive"),
    ("好 1 Xyz\n", "unknown part-of-speech tag"),
    ("好" * 200 + "\n", "at most 255 bytes"),
    ("\n\n", "no words"),
])
def test_bad_lines_are_value_errors(content, message):
    with pytest.raises(ValueError, match=message):
        _entries(content)


def test_user_words_change_every_mode(userdict):
    with kavu.Segmenter() as plain, kavu.Segmenter() as user:
        assert "云计算" not in plain.lcut(TEXT)
        user.load_userdict(str(userdict))
        expected = ["云计算", "和", "大数据", "在", "北京天安门"]
        assert user.lcut(TEXT) == expected
        assert [tuple(p) for p in user.posseg(TEXT)][-1] == ("北京天安门", "ns")
        assert user.lcut(TEXT, mode="forward") == expected
        assert user.lcut(TEXT, mode="reverse") == expected
        assert "北京天安门" in user.lcut(TEXT, mode="all")
        assert "云计算" not in plain.lcut(TEXT)  # per segmenter


def test_same_items_share_files_and_survive_one_close(userdict):
    name = _name_of(USERDICT)
    with kavu.Segmenter() as first:
        first.load_userdict(userdict)
        built = _files_of(name)
        with kavu.Segmenter() as second:
            second.load_userdict(io.StringIO(USERDICT))
            assert _files_of(name) == built
        assert first.lcut(TEXT)[0] == "云计算"  # closing second kept the dictionary
    # the words and their reversal
    assert built == [name + ".dic", name + ".ndx", name + "_rev.dic", name + "_rev.ndx"]


def test_engine_failure_carries_the_log_line():
    content = "坏索引 9 n\n"
    name = _name_of(content)
    directory = _engine.engine().directory
    # An index that exists but is cut short: one record of 8 bytes, 3 there.
    with open(os.path.join(directory, name + ".dic"), "wb") as file:
        file.write(b"1\n1\n4\n0 0 \n")
    with open(os.path.join(directory, name + ".ndx"), "wb") as file:
        file.write(b"\x08\x00\x00\x00abc")
    with kavu.Segmenter() as segmenter:
        with pytest.raises(kavu.KavuError) as error:
            segmenter.load_userdict(io.StringIO(content))
    assert error.value.log_line == "dict item size wrong!"
    assert str(error.value).endswith(": dict item size wrong!")


def test_read_only_library_directory_is_a_clear_error(monkeypatch):
    monkeypatch.setattr(_userdict.os, "access", lambda path, mode: False)
    with kavu.Segmenter() as segmenter:
        with pytest.raises(kavu.KavuError, match="not writable.*KAVU_LIBRARY"):
            segmenter.load_userdict(io.StringIO("只读目录\n"))


def test_module_level_load_userdict(userdict, monkeypatch):
    with kavu.Segmenter() as fresh:  # the process-wide one stays as other tests expect it
        monkeypatch.setattr(kavu, "_default_segmenter", fresh)
        kavu.load_userdict(userdict)
        assert kavu.lcut(TEXT)[0] == "云计算"
        assert kavu.posseg.lcut(TEXT)[0] == ("云计算", "n")
