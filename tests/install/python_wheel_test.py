"""The Python package as users get it: a wheel built offline with the engine
inside, installed with pip into a plain virtual environment without the
network, imported with no KAVU_LIBRARY from outside the source tree, with
kavu._fastcut when the build has it and, that file taken out, through
ctypes alone; the same with `pip install ./python` (the engine of this
build put in through KAVU_LIBRARY, nothing compiled), and its refusal when
KAVU_LIBRARY names no engine; and, from the source tree, PYTHONPATH=python
alone and an editable install finding build/lib.

    python3 python_wheel_test.py BUILD_DIR SOURCE_DIR
Exit 0 when all holds, 1 (with the reason) otherwise, 77 when this Python
has no venv module.
"""

import os
import subprocess
import sys
import tempfile

SCRIPT = """
import io, kavu
kavu.load_userdict(io.StringIO("云计算 5\\n"))
print(kavu._engine.engine().path)
print(" ".join(kavu.lcut("我们爱北京天安门，云计算")))
print(kavu._engine.engine().fastcut is not None)
"""
WORDS = "我们 爱 北京 天安门 ， 云计算"
FASTCUT_FILE = "kavu_fastcut.abi3.so"


def run(command, **kwargs):
    done = subprocess.run(command, capture_output=True, text=True, **kwargs)
    if done.returncode != 0:
        sys.exit("FAIL: %s exited %d: %s%s" % (" ".join(command), done.returncode, done.stdout, done.stderr))
    return done.stdout


def clean_env():
    return {k: v for k, v in os.environ.items() if k not in ("KAVU_LIBRARY", "PYTHONPATH", "LD_LIBRARY_PATH")}


def make_venv(work, name):
    """The python of a new plain virtual environment."""
    environment = os.path.join(work, name)
    run([sys.executable, "-m", "venv", environment])
    return environment, os.path.join(environment, "bin", "python")


def pip_install(python, *arguments, **environment):
    return subprocess.run([python, "-m", "pip", "install", "-q", "--no-index", "--no-cache-dir"]
                          + list(arguments), capture_output=True, text=True,
                          env=dict(clean_env(), **environment))


def fastcut_built(build):
    return os.path.exists(os.path.join(build, "lib", FASTCUT_FILE))


def check_installed(environment, python, fastcut):
    lines = run([python, "-c", SCRIPT], env=clean_env(), cwd="/").splitlines()
    if not lines[0].startswith(environment) or lines[1:] != [WORDS, str(fastcut)]:
        sys.exit("FAIL: the installed package printed %r" % lines)


def check_without_fastcut(build, python):
    """A package without the extension works through ctypes."""
    if fastcut_built(build):
        engine = run([python, "-c", SCRIPT], env=clean_env(), cwd="/").splitlines()[0]
        os.unlink(os.path.join(os.path.dirname(engine), FASTCUT_FILE))
        lines = run([python, "-c", SCRIPT], env=clean_env(), cwd="/").splitlines()
        if lines[1:] != [WORDS, "False"]:
            sys.exit("FAIL: without %s the installed package printed %r" % (FASTCUT_FILE, lines))


def check_source_install(build, source, work):
    package = os.path.join(source, "python")
    before = sorted(os.listdir(package))
    environment, python = make_venv(work, "venv-source")
    done = pip_install(python, package, KAVU_LIBRARY=os.path.join(build, "lib"))
    if done.returncode != 0:
        sys.exit("FAIL: pip install %s: %s%s" % (package, done.stdout, done.stderr))
    check_installed(environment, python, fastcut_built(build))
    refused = pip_install(python, "--force-reinstall", package, KAVU_LIBRARY=os.path.join(work, "nowhere"))
    if refused.returncode == 0 or "holds no libKAVU.so" not in refused.stdout + refused.stderr:
        sys.exit("FAIL: a KAVU_LIBRARY without an engine was not refused plainly: %s%s"
                 % (refused.stdout, refused.stderr))
    if sorted(os.listdir(package)) != before:
        sys.exit("FAIL: pip install left files in %s" % package)


def check_editable_install(build, source, work):
    _, python = make_venv(work, "venv-editable")
    done = pip_install(python, "-e", os.path.join(source, "python"))
    if done.returncode != 0:
        sys.exit("FAIL: pip install -e: %s%s" % (done.stdout, done.stderr))
    lines = run([python, "-c", SCRIPT], env=clean_env(), cwd="/").splitlines()
    if lines[0] != os.path.join(os.path.realpath(build), "lib", "libKAVU.so"):
        sys.exit("FAIL: the editable install loaded %s" % lines[0])


def main():
    build, source = (os.path.abspath(p) for p in sys.argv[1:3])
    try:
        import venv  # noqa: F401
    except ImportError:
        return 77
    with tempfile.TemporaryDirectory(prefix="kavu_wheel_") as work:
        env = dict(clean_env(), KAVU_PYTHON=sys.executable)
        wheel = run([os.path.join(source, "scripts", "python_wheel.sh"), build, os.path.join(work, "dist")],
                    env=env).split()[-1]
        if not wheel.endswith(".whl") or "linux" not in os.path.basename(wheel):
            sys.exit("FAIL: not a platform wheel: %s" % wheel)
        environment, python = make_venv(work, "venv")
        run([python, "-m", "pip", "install", "-q", "--no-index", "--no-cache-dir", wheel], env=clean_env())
        check_installed(environment, python, fastcut_built(build))
        check_without_fastcut(build, python)
        check_source_install(build, source, work)
        if os.path.dirname(build) == source and os.path.basename(build) == "build":
            env = dict(clean_env(), PYTHONPATH=os.path.join(source, "python"))
            lines = run([sys.executable, "-c", SCRIPT], env=env, cwd="/").splitlines()
            if lines[0] != os.path.join(os.path.realpath(build), "lib", "libKAVU.so"):
                sys.exit("FAIL: from the source tree the package loaded %s" % lines[0])
            check_editable_install(build, source, work)
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
