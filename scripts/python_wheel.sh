#!/usr/bin/env bash
# Builds the wheel of the Python package with the engine inside it: the .so
# files, the default dictionaries and the other data files of BUILD/lib go
# into kavu/lib/, where the package finds them without KAVU_LIBRARY. The
# package's own build backend (python/build_backend.py) makes it, as
# `pip install ./python` does.
#   scripts/python_wheel.sh BUILD_DIR OUT_DIR     (KAVU_PYTHON: the Python to build with)
# Needs Python 3.11 or later and nothing else (no setuptools, no network).
# Prints the path of the wheel.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BUILD_DIR OUT_DIR" >&2; exit 2; }
source_dir=$(cd "$(dirname "$0")/.." && pwd)
lib=$(cd "$1/lib" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
python=${KAVU_PYTHON:-python3}
[ -e "$lib/libKAVU.so" ] || { echo "$0: no libKAVU.so in $lib" >&2; exit 1; }
wheel=$(KAVU_LIBRARY="$lib" "$python" -c '
import sys
sys.path.insert(0, sys.argv[1])
import build_backend
print(build_backend.build_wheel(sys.argv[2]))' "$source_dir/python" "$out" | tail -n 1)
echo "$out/$wheel"
