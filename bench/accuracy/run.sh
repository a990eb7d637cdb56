#!/usr/bin/env bash
# Accuracy of segmentation and tagging on held-out corpus days, for the
# exact engine and with recognition beyond the dictionaries, side by side.
#
# Holds out the last three days of the corpus (ids 19980125-19980127), builds
# dictionaries and the character model from the other days only, and scores
# `kavu eval` on the held-out days and on a copy of them whose full-width
# digits and letters are ASCII (real text mixes both):
#   exact        the engine as specified (--exact), with --seg-mode, since the
#                corpus keeps digits inside words ("１９９８年/t", "３０％/m")
#                and the default run-splitting cuts them apart;
#   recognising  kavu eval's default: unknown words, numbers and Latin tokens
#                recognised, dictionary words looked up in either width.
# After the table, the out-of-vocabulary words found of all by gold tag
# (recognising, original copy): which kinds of unknown words are missed.
# Goals: F1 >= 0.93 (exact) and >= 0.95 (recognising) on the held-out days,
# POS accuracy >= 0.90 (exact); the exit status says whether they hold.
#
#   bench/accuracy/run.sh [BUILD_DIR] [CORPUS]
#
# BUILD_DIR defaults to build, CORPUS to ../shared/corpus/pfr199801-train.txt.
# The engine reads its files beside libKAVU.so, so the run uses a private
# copy of the built binaries in a temporary directory (bin/ + lib/), and the
# default dictionaries of BUILD_DIR stay as they are. Nothing derived from
# the corpus leaves that directory.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
corpus="${2:-$root/../shared/corpus/pfr199801-train.txt}"
min_f1="${KAVU_MIN_F1:-0.93}"
min_f1_recognising="${KAVU_MIN_F1_RECOGNISING:-0.95}"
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
# Full-width digits and letters (GBK A3B0-A3B9, A3C1-A3DA, A3E1-A3FA) as ASCII.
iconv -f GBK -t UTF-8 "$work/test.txt" | sed 'y/０１２３４５６７８９/0123456789/' |
  sed 'y/ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ/ABCDEFGHIJKLMNOPQRSTUVWXYZ/' |
  sed 'y/ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ/abcdefghijklmnopqrstuvwxyz/' |
  iconv -f UTF-8 -t GBK > "$work/test_ascii.txt"

start=$(date +%s%N)
# The jieba lexicon, when installed, gives the character model its words (as
# the normal build does).
jieba_dict="${KAVU_JIEBA_DICT:-/usr/lib/python3/dist-packages/jieba/dict.txt}"
model_lexicon=()
[ -f "$jieba_dict" ] && model_lexicon=(--model-lexicon "$jieba_dict")
"$work/bin/kavu" build-dicts --corpus "$work/train.txt" "${model_lexicon[@]}" --out "$work/lib" | grep -E "character model|built"
echo "accuracy: dictionaries and model built in $(( ($(date +%s%N) - start) / 1000000 )) ms"

# One kavu eval; prints its table row and leaves its F1 and POS accuracy in
# $f1 and $pos.
row() {
  local setting=$1 copy=$2 gold=$3; shift 3
  LC_ALL=C "$work/bin/kavu" eval --gold "$gold" --format corpus --mode 1 "$@" > "$work/eval.txt"
  if grep -q "failed to segment" "$work/eval.txt" && ! grep -q " 0 failed to segment" "$work/eval.txt"; then
    grep "failed" "$work/eval.txt" >&2
  fi
  awk -v s="$setting" -v c="$copy" '
    /^precision/ {p = $2} /^recall/ {r = $2} /^F1/ {f = $2}
    /OOV recall/ {for (i = 1; i <= NF; i++) {if ($i == "recall" && $(i-1) == "OOV") o = $(i+1); if ($i == "IV") v = $(i+2)}}
    /numbers and dates/ {split($0, a, "recall "); split(a[2], b, ";"); nd = b[1]; nr = a[3]}
    /^POS accuracy/ {t = $3}
    END {sub(",", "", o); printf "| %-11s | %-8s | %s | %s | %s | %s | %s | %s | %s | %s |\n", s, c, p, r, f, v, o, t, nd, nr}
  ' "$work/eval.txt"
  f1=$(awk '/^F1/ {print $2}' "$work/eval.txt")
  pos=$(awk '/^POS accuracy/ {print $3}' "$work/eval.txt")
}

echo "| Setting     | Copy     | P      | R      | F1     | IV R   | OOV R  | POS    | Num. R | Name R |"
echo "|---|---|---|---|---|---|---|---|---|---|"
row exact original "$work/test.txt" --exact --seg-mode
exact_f1=$f1 exact_pos=$pos
row exact ASCII "$work/test_ascii.txt" --exact --seg-mode
row recognising original "$work/test.txt"
recognising_f1=$f1
by_tag=$(grep "OOV words by gold tag" "$work/eval.txt" || true)
row recognising ASCII "$work/test_ascii.txt"
echo "(OOV counts words missing from sys_general_dic as spelled, so the ASCII copy's numbers count as OOV.)"
echo "recognising, original: $by_tag"

ok=0
check() {  # check NAME VALUE MIN
  if awk -v v="$2" -v m="$3" 'BEGIN {exit !(v < m)}'; then
    echo "accuracy: $1 $2 is below the required $3"
    ok=1
  fi
}
check "exact F1" "$exact_f1" "$min_f1"
check "exact POS accuracy" "$exact_pos" "$min_pos"
check "recognising F1" "$recognising_f1" "$min_f1_recognising"
exit $ok
