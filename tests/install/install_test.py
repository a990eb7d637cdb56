#!/usr/bin/env python3
"""Installs the build into a temporary prefix and uses it the three ways a
user would: a C host built with pkg-config and with find_package(KAVU), the
kavu command from a prefix moved elsewhere (no build tree on any path), and
the Python package installed into the prefix with pip (when pip is there;
the package's build backend needs nothing else).

Usage: install_test.py BUILD_DIR SOURCE_DIR CMAKE C_COMPILER
Exit status 77 (skipped) when the build made no default dictionaries.
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile

SKIP = 77
# The tag codes of the engine's tag set (FST_POS row 0).
TAGS = set("Ag a ad an Bg b c Dg d e f g h i j k l Mg m Ng n nr ns nt nx nz o p Qg q Rg r s "
           "Tg t Ug u Vg v vd vn w x Yg y z zz".split())
# segment.c's own sentence, and how the default dictionaries segment it.
DEFAULT_SENTENCE = "我们爱北京。"
DEFAULT_EXPECTED = "我们/r 爱/v 北京/ns 。/w"
# Further sentences, given on the command line: checked for structure only.
SENTENCES = ["研究生命的起源", "2024年1月，KAVU发布了0.1版。", "他说：“你好！”"]
INSTALLED = ["bin/kavu", "include/KAVU.h", "lib/pkgconfig/kavu.pc", "lib/cmake/KAVU/KAVUConfig.cmake",
             "lib/cmake/KAVU/KAVUConfigVersion.cmake", "lib/kavu/libKAVU.so",
             "lib/kavu/libMossDict.so"]
DICTIONARIES = ["sys_general_dic", "sys_dynamicprg_dic", "sys_search_dic"]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(args, env=None, stdin=None, cwd=None):
    """Runs a command; its standard output as bytes, or the test fails."""
    done = subprocess.run(args, env=env, input=stdin, cwd=cwd, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE)
    if done.returncode != 0:
        fail("%s exited with %d\n%s%s" % (" ".join(map(str, args)), done.returncode,
                                         done.stdout.decode("utf-8", "replace"),
                                         done.stderr.decode("utf-8", "replace")))
    return done.stdout


def clean_env(**extra):
    """The environment without anything that could lead to the build tree."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("LD_LIBRARY_PATH", "LD_PRELOAD", "KAVU_LIBRARY", "PYTHONPATH",
                        "PKG_CONFIG_PATH", "CMAKE_PREFIX_PATH")}
    env.update(extra)
    return env


def check_tagged_line(line, sentence):
    """line is `word/tag word/tag ...`: the words make up the sentence, every tag is known."""
    words, tags = [], []
    for token in line.split(" "):
        word, slash, tag = token.rpartition("/")
        if not slash or not word:
            fail("%r: token %r is not word/tag" % (sentence, token))
        words.append(word)
        tags.append(tag)
    if "".join(words) != sentence:
        fail("%r: the words %r do not make up the sentence" % (sentence, words))
    unknown = [tag for tag in tags if tag not in TAGS]
    if unknown:
        fail("%r: unknown tags %r" % (sentence, unknown))


def check_segment_host(program):
    """Runs a build of examples/segment.c: its own sentence and the table."""
    env = clean_env()
    got = run([program], env=env).decode("gbk").strip()
    if got != DEFAULT_EXPECTED:
        fail("%s: %r, expected %r" % (program, got, DEFAULT_EXPECTED))
    for sentence in SENTENCES:
        line = run([program, sentence.encode("gbk")], env=env).decode("gbk").strip()
        check_tagged_line(line, sentence)


def runpath(path):
    out = run(["readelf", "-d", path]).decode()
    for line in out.splitlines():
        if "(RUNPATH)" in line or "(RPATH)" in line:
            return line.split("[", 1)[1].rstrip("]")
    return None


def check_layout(prefix, build):
    for relative in INSTALLED:
        if not os.path.isfile(os.path.join(prefix, relative)):
            fail("%s is not installed" % relative)
    if os.path.exists(os.path.join(build, "lib", "libOrgFind.so")) and \
            not os.path.isfile(os.path.join(prefix, "lib/kavu/libOrgFind.so")):
        fail("lib/kavu/libOrgFind.so is not installed")
    for name in DICTIONARIES:
        for ext in (".dic", ".ndx"):
            if not os.path.isfile(os.path.join(prefix, "lib/kavu", name + ext)):
                fail("lib/kavu/%s%s is not installed" % (name, ext))
    for relative, expected in (("bin/kavu", "$ORIGIN/../lib/kavu"), ("lib/kavu/libKAVU.so", "$ORIGIN")):
        got = runpath(os.path.join(prefix, relative))
        if got != expected:
            fail("%s has run path %r, expected %r" % (relative, got, expected))


def check_pkg_config(prefix, source, work, cc):
    env = clean_env(PKG_CONFIG_PATH=os.path.join(prefix, "lib/pkgconfig"))
    flags = run(["pkg-config", "--cflags", "--libs", "kavu"], env=env).decode().split()
    program = os.path.join(work, "segment_pkgconfig")
    run([cc, "-std=c99", "-Wall", "-Wextra", "-Werror", "-o", program,
         os.path.join(source, "examples/segment.c")] + flags, env=env)
    check_segment_host(program)


def check_find_package(prefix, source, work, cmake):
    binary = os.path.join(work, "example-build")
    env = clean_env()
    run([cmake, "-S", os.path.join(source, "examples"), "-B", binary, "-DCMAKE_PREFIX_PATH=" + prefix],
        env=env)
    run([cmake, "--build", binary], env=env)
    check_segment_host(os.path.join(binary, "segment"))


def check_moved_cli(prefix, work, build):
    """kavu from a copy of the prefix, the original gone: only $ORIGIN can find the engine."""
    moved = os.path.join(work, "moved")
    shutil.copytree(prefix, moved, symlinks=True)
    shutil.rmtree(prefix)
    kavu = os.path.join(moved, "bin/kavu")
    env = clean_env()
    ldd = run(["ldd", kavu], env=env).decode()
    engine = [line for line in ldd.splitlines() if "libKAVU.so" in line]
    used = engine[0].split("=>", 1)[1].split("(", 1)[0].strip() if engine else ""
    if os.path.realpath(used) != os.path.join(moved, "lib/kavu/libKAVU.so"):
        fail("the moved kavu does not use the moved engine:\n" + ldd)
    if build in ldd:
        fail("the moved kavu reaches into the build tree:\n" + ldd)
    lines = "\n".join([DEFAULT_SENTENCE] + SENTENCES) + "\n"
    out = run([kavu, "seg"], env=env, stdin=lines.encode(), cwd=work).decode().splitlines()
    if out[0] != DEFAULT_EXPECTED:
        fail("kavu seg: %r, expected %r" % (out[0], DEFAULT_EXPECTED))
    for line, sentence in zip(out[1:], SENTENCES):
        check_tagged_line(line, sentence)
    return moved


def check_python(prefix, source, work):
    """pip install of python/ into the prefix; kavu must find the prefix's engine by itself."""
    python = sys.executable
    if subprocess.run([python, "-m", "pip", "--version"], capture_output=True).returncode != 0:
        print("note: no pip for %s; the pip install is not checked" % python)
        return
    copy = os.path.join(work, "python-src")  # pip builds in the tree: keep the sources clean
    shutil.copytree(os.path.join(source, "python"), copy,
                    ignore=shutil.ignore_patterns("__pycache__", "build", "*.egg-info"))
    run([python, "-m", "pip", "install", "--quiet", "--no-index", "--no-build-isolation",
         "--no-cache-dir", "--prefix", prefix, copy],
        env=clean_env(PIP_BREAK_SYSTEM_PACKAGES="1", PIP_NO_WARN_SCRIPT_LOCATION="1"))
    packages = glob.glob(os.path.join(prefix, "**", "kavu", "__init__.py"), recursive=True)
    if not packages:
        fail("pip installed no kavu package under " + prefix)
    site = os.path.dirname(os.path.dirname(packages[0]))
    out = run([python, "-c", "import kavu; print(' '.join(map(str, kavu.posseg.cut(%r))))"
               % DEFAULT_SENTENCE], env=clean_env(PYTHONPATH=site), cwd=work).decode().strip()
    if out != DEFAULT_EXPECTED:
        fail("python: %r, expected %r" % (out, DEFAULT_EXPECTED))


def main():
    build, source, cmake, cc = sys.argv[1:5]
    build = os.path.realpath(build)
    if not os.path.exists(os.path.join(build, "lib", "sys_general_dic.dic")):
        print("skipped: %s/lib has no default dictionaries (build with KAVU_BUILD_DATA=ON)" % build)
        return SKIP
    work = tempfile.mkdtemp(prefix="kavu_install_test_")
    try:
        prefix = os.path.join(work, "prefix")
        run([cmake, "--install", build, "--prefix", prefix])
        check_layout(prefix, build)
        check_pkg_config(prefix, source, work, cc)
        check_find_package(prefix, source, work, cmake)
        check_python(prefix, source, work)
        check_moved_cli(prefix, work, build)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("install test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
