#!/bin/sh
# Fails when libKAVU.so makes visible a symbol that KAVU.h does not declare.
# Usage: check_exports.sh path/to/libKAVU.so path/to/KAVU.h
set -eu
lib=$1
header=$2
declared=$(mktemp)
defined=$(mktemp)
trap 'rm -f "$declared" "$defined"' EXIT

# Every declaration starts with KAVU_EXPORT and names itself before its first
# '(' (functions) or '[' / ';' (data).
grep '^KAVU_EXPORT ' "$header" |
  sed -E 's/^KAVU_EXPORT //; s/^([^([;]*[^A-Za-z0-9_([;])?([A-Za-z_][A-Za-z0-9_]*)[[:space:]]*[([;].*/\2/' |
  sort -u >"$declared"
lines=$(grep -c '^KAVU_EXPORT ' "$header" || true)
if [ ! -s "$declared" ] || [ "$(wc -l <"$declared")" -ne "$lines" ]; then
  echo "cannot read one name per KAVU_EXPORT line of $header" >&2
  exit 1
fi

# Symbols every shared object defines.
linker_symbols='^(_init|_fini|__bss_start|_edata|_end)$'
nm -D --defined-only "$lib" | awk '{print $NF}' | grep -Ev "$linker_symbols" | sort -u >"$defined"

extra=$(comm -13 "$declared" "$defined")
if [ -n "$extra" ]; then
  echo "libKAVU.so exports names that KAVU.h does not declare:" >&2
  echo "$extra" >&2
  exit 1
fi
echo "$(wc -l <"$defined") exported, $(comm -23 "$declared" "$defined" | wc -l) declared names not defined yet"
