#!/usr/bin/env bash
# Accuracy of segmentation and tagging on held-out corpus days.
#
# Holds out the last three days of the corpus (ids 19980125-19980127), builds
# dictionaries from the other days only, and scores `kavu eval` on the
# held-out days. Goals: segmentation F1 >= 0.93, POS accuracy >= 0.90.
#
#   bench/accuracy/run.sh [BUILD_DIR] [CORPUS]
#
# BUILD_DIR defaults to build, CORPUS to ../shared/corpus/pfr199801-train.txt.
# The engine reads its dictionaries beside libKAVU.so, so the run uses a
# private copy of the built binaries in a temporary directory (bin/ + lib/),
# and the default dictionaries of BUILD_DIR stay as they are. Nothing
# derived from the corpus leaves that directory.
#
# The corpus keeps digits inside words ("１９９８年/t", "３０％/m"), so the
# evaluation runs with --seg-mode (letters and digits stay in sentences and
# go through the lattice) unless KAVU_EVAL_OPTIONS says otherwise; set it to
# "" for the engine's default of splitting digit and letter runs off.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
corpus="${2:-$root/../shared/corpus/pfr199801-train.txt}"
min_f1="${KAVU_MIN_F1:-0.93}"
min_pos="${KAVU_MIN_POS:-0.90}"

if [ ! -f "$corpus" ]; then
  echo "accuracy: corpus $corpus not found" >&2
  exit 1
fi
for f in "$build/bin/kavu" "$build/lib/libKAVU.so"; do
  if [ ! -e "$f" ]; then
    echo "accuracy: $f not built" >&2
    exit 1
  fi
done

work="$(mktemp -d "${TMPDIR:-/tmp}/kavu-accuracy-XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/lib"
cp "$build/bin/kavu" "$work/bin/"
cp "$build"/lib/*.so "$work/lib/"

# Paragraph ids are ASCII at the start of each GBK line.
held_out='^1998012[5-7]-'
grep -a -v -E "$held_out" "$corpus" > "$work/train.txt" || true
grep -a -E "$held_out" "$corpus" > "$work/test.txt" || true
echo "accuracy: $(wc -l < "$work/train.txt") training paragraphs, $(wc -l < "$work/test.txt") held out"
if [ ! -s "$work/test.txt" ]; then
  echo "accuracy: no paragraph of days 25-27 in $corpus" >&2
  exit 1
fi

start=$(date +%s%N)
"$work/bin/kavu" build-dicts --corpus "$work/train.txt" --out "$work/lib"
echo "accuracy: dictionaries built in $(( ($(date +%s%N) - start) / 1000000 )) ms"

# shellcheck disable=SC2086 # KAVU_EVAL_OPTIONS is a list of options
"$work/bin/kavu" eval --gold "$work/test.txt" --format corpus --mode 1 ${KAVU_EVAL_OPTIONS---seg-mode} \
  --require-f1 "$min_f1" --require-pos "$min_pos"
