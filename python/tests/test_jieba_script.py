"""A program written for jieba runs after `import kavu as jieba`: the script
below is a jieba program (it runs under Debian's python3-jieba too), and
only its import lines change."""

import os
import subprocess
import sys

import pytest

import kavu

from conftest import needs_corpus_dicts, needs_dicts

SCRIPT = r'''
import jieba
import jieba.posseg as pseg
import jieba.analyse

jieba.setLogLevel(20)
jieba.initialize()
seg_list = jieba.cut("我来到北京清华大学", cut_all=True)
print("Full Mode: " + "/ ".join(seg_list))
seg_list = jieba.cut("我来到北京清华大学", cut_all=False)
print("Default Mode: " + "/ ".join(seg_list))
seg_list = jieba.cut("他来到了网易杭研大厦", HMM=False)
print(", ".join(seg_list))
seg_list = jieba.cut_for_search("小明硕士毕业于中国科学院计算所，后在日本京都大学深造")
print(", ".join(seg_list))
print(jieba.lcut("我们爱北京天安门"), jieba.lcut_for_search("中国科学院"))

import io
jieba.load_userdict(io.StringIO("云计算 5\n李小福 2 nr\n创新办 3 i\n"))
jieba.add_word("石墨烯")
jieba.add_word("凱特琳", tag="nz")
jieba.del_word("自定义词")
words = pseg.cut("李小福是创新办主任也是云计算方面的专家")
for word, flag in words:
    print("%s %s" % (word, flag))
print(jieba.suggest_freq(("中", "将"), True), "/".join(jieba.cut("如果放到post中将出错。", HMM=False)))
print(jieba.suggest_freq("台中", True), "/".join(jieba.cut("「台中」正确应该不会被切开", HMM=False)))
result = jieba.tokenize("永和服装饰品有限公司")
for tk in result:
    print("word %s\t\t start: %d \t\t end:%d" % (tk[0], tk[1], tk[2]))
for tk in jieba.tokenize("永和服装饰品有限公司", mode="search"):
    print("word %s\t\t start: %d \t\t end:%d" % (tk[0], tk[1], tk[2]))
tags = jieba.analyse.extract_tags("此外，公司拟对全资子公司吉林欧亚置业有限公司增资4.3亿元", topK=3, withWeight=True)
print([(word, round(weight, 3)) for word, weight in tags])
print(jieba.analyse.textrank("此外，公司拟对全资子公司吉林欧亚置业有限公司增资4.3亿元", topK=3))
jieba.enable_parallel(2)
print(len(jieba.lcut("我们爱北京天安门\n" * 100)))
jieba.disable_parallel()
tokenizer = jieba.Tokenizer()
print(tokenizer.lcut("我们爱北京天安门"))
print(jieba.dt, isinstance(jieba.dt, jieba.Tokenizer))

dag = jieba.get_DAG("我来到北京清华大学")
route = {}
jieba.calc("我来到北京清华大学", dag, route)
print("DAG", dag[5], route[0][1], jieba.dt.total > 0, jieba.dt.FREQ["北京"] == jieba.get_FREQ("北京") > 0)
print("tags", jieba.user_word_tag_tab.get("凱特琳"), pseg.dt.word_tag_tab.get("北京"))
import os, tempfile
with tempfile.TemporaryDirectory() as folder:
    path = os.path.join(folder, "mine.txt")
    with open(path, "w", encoding="utf-8") as mine:
        mine.write("中国 100 ns\n国人 100000 n\n")
    print("mine", jieba.Tokenizer(dictionary=path).lcut("中国人", HMM=False))
    jieba.set_dictionary(path)
    print("dt", jieba.lcut("我们中国人", HMM=False), jieba.get_FREQ("中国"), jieba.dt.total)
'''
IMPORTS = {"import jieba\n": "import kavu as jieba\n",
           "import jieba.posseg as pseg\n": "import kavu.posseg as pseg\n",
           "import jieba.analyse\n": ""}


def _run(script, package=True):
    env = dict(os.environ)
    if package:
        env["PYTHONPATH"] = os.path.dirname(os.path.dirname(os.path.abspath(kavu.__file__)))
    return subprocess.run([sys.executable, "-c", script], capture_output=True, text=True,
                          timeout=120, env=env)


def _with_kavu_imports(script):
    for jieba_line, kavu_line in IMPORTS.items():
        assert jieba_line in script
        script = script.replace(jieba_line, kavu_line)
    return script


@needs_dicts
@needs_corpus_dicts
def test_a_jieba_program_runs_unchanged():
    done = _run(_with_kavu_imports(SCRIPT))
    assert done.returncode == 0, done.stderr
    lines = done.stdout.splitlines()
    assert lines[0] == "Full Mode: 我/ 来到/ 北京/ 清华/ 清华大学/ 大学"
    assert lines[1] == "Default Mode: 我/ 来到/ 北京/ 清华大学"
    assert "李小福 nr" in lines and "云计算 n" in lines
    assert "如果/放到/post/中/将/出错/。" in done.stdout
    assert "「/台中/」" in done.stdout
    assert "word 有限公司\t\t start: 6 \t\t end:10" in lines
    assert lines[-5].endswith("True")
    assert lines[-4] == "DAG [5, 6, 8] 0 True True"
    assert lines[-3] == "tags nz ns"
    assert lines[-2] == "mine ['中', '国人']"
    assert lines[-1] == "dt ['我', '们', '中', '国人'] 100 100100"


def test_the_script_is_a_jieba_program():
    pytest.importorskip("jieba")
    done = _run(SCRIPT, package=False)
    assert done.returncode == 0, done.stderr
    assert done.stdout.splitlines()[0] == "Full Mode: 我/ 来到/ 北京/ 清华/ 清华大学/ 华大/ 大学"
