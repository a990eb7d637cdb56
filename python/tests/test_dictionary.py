"""A dictionary file that replaces the engine's default dictionary
(Tokenizer(dictionary=...), set_dictionary, initialize), and jieba's views
of the words: FREQ, total, get_DAG, calc, gen_pfdict, user_word_tag_tab,
posseg's word_tag_tab."""

import io
import math
import os

import pytest

import kavu
from conftest import needs_dicts

pytestmark = needs_dicts

JIEBA_DICT = "/usr/lib/python3/dist-packages/jieba/dict.txt"
# 中国 and 国人 only; everything else is a character of its own.
SMALL = "中国 100 ns\n国人 100000 PRODUCT\n"


@pytest.fixture
def small(tmp_path):
    path = tmp_path / "small.txt"
    path.write_text(SMALL, encoding="utf-8")
    return str(path)


@pytest.fixture
def tokenizer(small):
    tokenizer = kavu.Tokenizer(small)
    yield tokenizer
    tokenizer._reset()


def test_the_file_replaces_the_default_dictionary(tokenizer):
    default = kavu.Tokenizer()
    assert default.lcut("我们爱北京", HMM=False) == ["我们", "爱", "北京"]
    assert tokenizer.lcut("我们爱北京", HMM=False) == ["我", "们", "爱", "北", "京"]
    assert tokenizer.lcut("中国人", HMM=False) == ["中", "国人"]
    assert tokenizer.lcut("中国", HMM=False) == ["中国"]
    assert kavu.posseg.POSTokenizer(tokenizer).lcut("中国人", HMM=False) == [("中", "n"), ("国人", "PRODUCT")]
    # Only the file's words are known.
    assert tokenizer.get_FREQ("我们") is None and default.get_FREQ("我们") > 0
    assert tokenizer.lcut_for_search("中国人民", HMM=False) == ["中", "国人", "民"]
    assert tokenizer.lcut("中国人", cut_all=True) == ["中国", "国人"]


def test_set_dictionary_takes_effect_at_the_next_use(small, tmp_path):
    tokenizer = kavu.Tokenizer()
    tokenizer.add_word("我们爱", 100000)
    assert tokenizer.lcut("我们爱北京", HMM=False) == ["我们爱", "北京"]
    tokenizer.set_dictionary(small)
    assert not tokenizer.initialized
    assert tokenizer.lcut("我们爱北京", HMM=False) == ["我", "们", "爱", "北", "京"]  # user words went too
    other = tmp_path / "other.txt"
    other.write_text("北京 10 ns\n", encoding="utf-8")
    tokenizer.initialize(dictionary=str(other))
    assert tokenizer.lcut("我们爱北京", HMM=False) == ["我", "们", "爱", "北京"]
    with pytest.raises(kavu.KavuError):
        tokenizer.set_dictionary(str(tmp_path / "missing.txt"))
    tokenizer._reset()
    later = kavu.Tokenizer(str(tmp_path / "later.txt"))
    with pytest.raises(kavu.KavuError, match="later.txt"):
        later.lcut("北京")
    other.rename(tmp_path / "later.txt")
    assert later.lcut("我们爱北京", HMM=False) == ["我", "们", "爱", "北京"]  # a failed load left it to try again
    later._reset()


def test_a_dictionary_file_object_and_bad_lines(tmp_path):
    source = io.BytesIO("中国 100 ns\n".encode("utf-8") + b"\xff\n" + "国人 5\n".encode("utf-8"))
    source.name = "mine.txt"
    with pytest.warns(kavu.UserDictWarning, match="mine.txt:2"):
        with kavu.Segmenter(dictionary=source) as segmenter:
            assert segmenter.lcut("中国", recognition=0) == ["中国"]
            assert segmenter.lcut("国人", recognition=0) == ["国人"]
            assert segmenter.lcut("我们", recognition=0) == ["我", "们"]


def test_frequencies_count_within_the_files_total(tmp_path):
    """Scaling every frequency of the file changes nothing: the engine reads
    them relative to the file's total."""
    words = {"研究": 30, "研究生": 5, "生命": 20, "命": 4, "究": 1}
    cuts = []
    for factor in (1, 1000):
        path = tmp_path / ("x%d.txt" % factor)
        path.write_text("".join("%s %d\n" % (w, f * factor) for w, f in words.items()), encoding="utf-8")
        tokenizer = kavu.Tokenizer(str(path))
        cuts.append(tokenizer.lcut("研究生命", HMM=False))
        assert tokenizer.get_FREQ("研究生") == 5 * factor  # as the file gives it
        tokenizer._reset()
    assert cuts[0] == cuts[1] == ["研究", "生命"]


def test_user_words_over_the_file_borrow_its_frequency_and_tag(tokenizer):
    tokenizer.add_word("国人")  # no frequency, no tag: the file's
    assert tokenizer.get_FREQ("国人") == 100000
    tokenizer.add_word("人民", 7)
    assert kavu.posseg.POSTokenizer(tokenizer).lcut("中国人", HMM=False) == [("中", "n"), ("国人", "PRODUCT")]
    assert tokenizer.get_FREQ("人民") == 7
    assert dict(tokenizer.user_word_tag_tab) == {}
    tokenizer.add_word("中国", tag="nz")
    assert dict(tokenizer.user_word_tag_tab) == {"中国": "nz"}
    assert tokenizer.get_FREQ("中国") == 100


def test_suggest_freq_weighs_the_word_against_the_files_words(tmp_path):
    path = tmp_path / "strong.txt"
    path.write_text("人 100000 n\n中 100000 f\n国 1 n\n", encoding="utf-8")
    tokenizer = kavu.Tokenizer(str(path))
    assert tokenizer.lcut("人中", HMM=False) == ["人", "中"]
    tokenizer.suggest_freq("人中", tune=True)
    assert tokenizer.lcut("人中", HMM=False) == ["人中"]
    assert tokenizer.get_FREQ("国") == 1  # the trials left the tokenizer's words alone
    tokenizer._reset()


def test_freq_is_a_read_only_view_of_every_word(tokenizer):
    freq = tokenizer.FREQ
    assert freq["中国"] == 100 and "国人" in freq and "我们" not in freq
    assert freq.get("我们", -1) == -1
    with pytest.raises(KeyError):
        freq["我们"]
    with pytest.raises(TypeError):
        freq["中国"] = 5
    assert dict(freq) == {"中国": 100, "国人": 100000} and len(freq) == 2
    assert tokenizer.total == 100100
    tokenizer.add_word("人民", 7)
    tokenizer.del_word("中国")
    assert dict(freq) == {"中国": 0, "国人": 100000, "人民": 7}
    assert tokenizer.total == 100007
    assert tokenizer.get_DAG("中国人民") == {0: [0], 1: [1, 2], 2: [2, 3], 3: [3]}  # 中国 deleted


def test_the_default_dictionarys_freq():
    tokenizer = kavu.Tokenizer()
    assert len(tokenizer.FREQ) > 1000
    assert tokenizer.FREQ["北京"] == tokenizer.get_FREQ("北京") > 0
    assert tokenizer.total == sum(tokenizer.FREQ.values())
    assert kavu.dt.FREQ.get("北京") == kavu.get_FREQ("北京")


@pytest.mark.parametrize("sentence, dag", [
    ("中国人", {0: [0, 1], 1: [1, 2], 2: [2]}),
    ("我中国", {0: [0], 1: [1, 2], 2: [2]}),
    ("", {}),
    ("中国\n国人", {0: [0, 1], 1: [1], 2: [2], 3: [3, 4], 4: [4]}),
])
def test_get_dag_gives_the_words_starting_at_each_character(tokenizer, sentence, dag):
    assert tokenizer.get_DAG(sentence) == dag


def test_calc_takes_the_most_probable_path(tokenizer):
    sentence = "中国人"
    route = {}
    assert tokenizer.calc(sentence, tokenizer.get_DAG(sentence), route) is None
    log_total = math.log(100100)

    def score(word):
        return math.log(tokenizer.FREQ.get(word) or 1) - log_total

    assert route[3] == (0, 0)
    assert route[2] == pytest.approx((score("人"), 2))
    assert route[1] == pytest.approx((score("国人"), 2))
    # 中/国人 beats 中国/人: 国人 is 1000 times as frequent.
    assert route[0] == pytest.approx((score("中") + score("国人"), 0))


def test_gen_pfdict_reads_a_file_with_its_prefixes(small):
    freq, total = kavu.Tokenizer.gen_pfdict(small)
    assert freq == {"中国": 100, "中": 0, "国人": 100000, "国": 0}
    assert total == 100100
    with open(small, "rb") as file:
        assert kavu.dt.gen_pfdict(file) == (freq, total)


def test_word_tag_tab_gives_the_users_tag_over_the_files(tokenizer):
    posseg = kavu.posseg.POSTokenizer(tokenizer)
    assert dict(posseg.word_tag_tab) == {"中国": "ns", "国人": "PRODUCT"}
    tokenizer.add_word("中国", 5, "nz")
    assert posseg.word_tag_tab["中国"] == "nz"
    assert kavu.posseg.dt.word_tag_tab["北京"] == "ns"


@pytest.mark.skipif(not os.path.exists(JIEBA_DICT), reason="no python3-jieba")
def test_jiebas_own_dictionary_as_the_main_one():
    tokenizer = kavu.Tokenizer(JIEBA_DICT)
    assert tokenizer.lcut("我来到北京清华大学", HMM=False) == ["我", "来到", "北京", "清华大学"]
    assert tokenizer.lcut("他来到了网易杭研大厦", HMM=False) == \
        ["他", "来到", "了", "网易", "杭", "研", "大厦"]
    assert tokenizer.get_FREQ("来到") == 8779  # the file's "来到 8779 v"
    assert kavu.posseg.POSTokenizer(tokenizer).lcut("清华大学", HMM=False) == [("清华大学", "nt")]
    assert tokenizer.get_DAG("北京大学")[0] == [0, 1, 3]
    tokenizer._reset()
