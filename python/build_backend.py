"""The build backend of the kavu package (PEP 517 and 660), standard library
only, so that `pip install ./python` works offline with nothing to fetch.

A wheel carries the package and the engine in kavu/lib/: libKAVU.so, its
services, the default dictionaries and the other data files of a build.
The engine is an existing build (nothing is compiled here): the folder of
$KAVU_LIBRARY (libKAVU.so or its folder; the wheel is refused, saying how
to make one, when it holds none), else build/lib of the source tree this
folder sits in. Without either, the wheel is the package alone, for an
installation that has the engine already (`cmake --install` puts it in the
prefix's lib/kavu, where the package looks); importing it without an engine
raises ImportError naming every place it looked.

An editable install (pip install -e) puts the source folder on the path;
the package then finds build/lib itself.
"""

import base64
import hashlib
import os
import sysconfig
import zipfile

try:
    import tomllib
except ImportError:  # Python 3.10
    tomllib = None

SOURCE = os.path.dirname(os.path.abspath(__file__))
PACKAGE = "kavu"
# Files of a build's lib/ that are not part of the engine: its log and
# leftovers of index builds.
_NOT_ENGINE = ("KAVU_information.log",)
_NOT_ENGINE_PARTS = ("kavu-tmp", "_tmp.txt")


class EngineNotFound(RuntimeError):
    """KAVU_LIBRARY names no engine."""


def _project():
    if tomllib is None:
        raise RuntimeError("building kavu needs Python 3.11 or later (tomllib)")
    with open(os.path.join(SOURCE, "pyproject.toml"), "rb") as file:
        return tomllib.load(file)["project"]


def engine_dir():
    """The folder of the libKAVU.so the wheel carries, or None."""
    explicit = os.environ.get("KAVU_LIBRARY")
    if not explicit:
        folder = os.path.join(os.path.dirname(SOURCE), "build", "lib")
        return folder if os.path.isfile(os.path.join(folder, "libKAVU.so")) else None
    folder = explicit if os.path.isdir(explicit) else os.path.dirname(explicit)
    if not os.path.isfile(os.path.join(folder, "libKAVU.so")):
        raise EngineNotFound(
            "kavu: KAVU_LIBRARY=%s holds no libKAVU.so. Build the engine first (from the source "
            "tree: scripts/setup.sh once, then scripts/build.sh build -DCMAKE_BUILD_TYPE=Release, "
            "which makes build/lib) and point KAVU_LIBRARY at build/lib, or unset it." % explicit)
    return os.path.abspath(folder)


def _engine_files(folder):
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if (os.path.isfile(path) and name not in _NOT_ENGINE
                and not any(part in name for part in _NOT_ENGINE_PARTS)):
            yield path, "%s/lib/%s" % (PACKAGE, name)


def _package_files():
    root = os.path.join(SOURCE, PACKAGE)
    for folder, subfolders, names in os.walk(root):
        subfolders[:] = sorted(d for d in subfolders if d not in ("__pycache__", "lib"))
        for name in sorted(names):
            if name.endswith(".py"):
                path = os.path.join(folder, name)
                yield path, os.path.relpath(path, SOURCE).replace(os.sep, "/")


def _metadata(project):
    lines = ["Metadata-Version: 2.1", "Name: %s" % project["name"], "Version: %s" % project["version"],
             "Summary: %s" % project.get("description", "")]
    if "requires-python" in project:
        lines.append("Requires-Python: %s" % project["requires-python"])
    lines += ["Classifier: %s" % c for c in project.get("classifiers", [])]
    for extra, requirements in sorted(project.get("optional-dependencies", {}).items()):
        lines.append("Provides-Extra: %s" % extra)
        lines += ['Requires-Dist: %s ; extra == "%s"' % (r, extra) for r in requirements]
    readme = project.get("readme")
    if readme:
        lines.append("Description-Content-Type: text/markdown")
        with open(os.path.join(SOURCE, readme), encoding="utf-8") as file:
            return "\n".join(lines) + "\n\n" + file.read()
    return "\n".join(lines) + "\n"


def _platform_tag():
    return sysconfig.get_platform().replace("-", "_").replace(".", "_")


def _dist_info(project, tag):
    """The name of the .dist-info folder and its files ((name, bytes))."""
    dist_info = "%s-%s.dist-info" % (project["name"], project["version"])
    return dist_info, [
        ("METADATA", _metadata(project).encode("utf-8")),
        ("WHEEL", ("Wheel-Version: 1.0\nGenerator: kavu build_backend\nRoot-Is-Purelib: %s\nTag: %s\n"
                   % ("true" if tag.endswith("-any") else "false", tag)).encode("ascii")),
        ("top_level.txt", b"kavu\n"),
    ]


def _wheel_tag(engine):
    """The .so files of an engine make the wheel one for this platform."""
    return "py3-none-any" if engine is None else "py3-none-%s" % _platform_tag()


def _write_wheel(directory, tag, files, extra):
    """Writes the wheel of `files` ((path, name in the wheel)) and `extra`
    ((name, bytes)) with its metadata; returns the file name."""
    project = _project()
    wheel_name = "%s-%s-%s.whl" % (project["name"], project["version"], tag)
    dist_info, info_files = _dist_info(project, tag)
    contents = [(name, _read(path)) for path, name in files] + list(extra)
    contents += [("%s/%s" % (dist_info, name), data) for name, data in info_files]
    record = ["%s,sha256=%s,%d" % (name, _digest(data), len(data)) for name, data in contents]
    record.append("%s/RECORD,," % dist_info)
    contents.append(("%s/RECORD" % dist_info, ("\n".join(record) + "\n").encode("utf-8")))
    with zipfile.ZipFile(os.path.join(directory, wheel_name), "w", zipfile.ZIP_DEFLATED) as wheel:
        for name, data in contents:
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = (0o755 if name.endswith(".so") else 0o644) << 16
            wheel.writestr(info, data)
    return wheel_name


def _read(path):
    with open(path, "rb") as file:
        return file.read()


def _digest(data):
    return base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode("ascii")


# -- PEP 517 / 660 hooks ---------------------------------------------------------

def get_requires_for_build_wheel(config_settings=None):
    return []


def get_requires_for_build_editable(config_settings=None):
    return []


def prepare_metadata_for_build_wheel(metadata_directory, config_settings=None):
    dist_info, info_files = _dist_info(_project(), _wheel_tag(engine_dir()))
    os.makedirs(os.path.join(metadata_directory, dist_info), exist_ok=True)
    for name, data in info_files:
        with open(os.path.join(metadata_directory, dist_info, name), "wb") as file:
            file.write(data)
    return dist_info


def build_wheel(wheel_directory, config_settings=None, metadata_directory=None):
    """A wheel with the package and the engine when there is one, else with
    the package alone."""
    engine = engine_dir()
    files = list(_package_files())
    if engine is None:
        print("kavu: no engine found (KAVU_LIBRARY unset, no build/lib beside %s): the wheel holds "
              "the package alone, which uses an installed engine" % SOURCE)
    else:
        files += list(_engine_files(engine))
    return _write_wheel(wheel_directory, _wheel_tag(engine), files, [])


def build_editable(wheel_directory, config_settings=None, metadata_directory=None):
    """A wheel that puts this folder on the path."""
    return _write_wheel(wheel_directory, "py3-none-any", [], [("kavu.pth", (SOURCE + "\n").encode())])
