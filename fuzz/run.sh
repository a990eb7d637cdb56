#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in their own build directory and runs
# each for a bounded time. Usage: fuzz/run.sh [BUILD_DIR]
#   BUILD_DIR     default: build-fuzz beside this directory
#   FUZZ_SECONDS  seconds per target (default 60, never more than 60)
# Exits 0 with a message when clang or its fuzzer runtime is not installed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
build="${1:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then seconds=60; fi
if [ "$seconds" -gt 60 ]; then seconds=60; fi

if ! command -v clang >/dev/null || ! command -v clang++ >/dev/null; then
  echo "fuzz: clang not found, skipping the fuzz targets"
  exit 0
fi
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
  > "$probe/probe.cc"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/probe.cc" -o "$probe/probe" 2>/dev/null; then
  echo "fuzz: clang's libFuzzer runtime is missing, skipping the fuzz targets"
  exit 0
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKAVU_BUILD_FUZZ=ON "-DKAVU_SANITIZE=address;undefined" \
  -DKAVU_BUILD_TESTS=OFF -DKAVU_BUILD_DATA=OFF -DKAVU_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target kavu_fuzzers -j2

# Each target keeps its corpus between runs and starts from the saved seeds of
# fuzz/corpus/<name>/ when it has them; a crash leaves its input in artifacts/.
mkdir -p "$build/fuzz/artifacts"
status=0
for fuzzer in "$build"/fuzz/kavu_*_fuzz; do
  name="$(basename "$fuzzer")"
  corpus="$build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds="${name#kavu_}"
  seeds="$here/corpus/${seeds%_fuzz}"
  inputs=("$corpus")
  if [ -d "$seeds" ]; then inputs+=("$seeds"); fi
  echo "== $name (${seconds}s)"
  if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$build/fuzz/artifacts/$name-" "${inputs[@]}" 2>"$build/fuzz/$name.log"; then
    echo "fuzz: $name failed; see $build/fuzz/$name.log and $build/fuzz/artifacts/"
    tail -n 30 "$build/fuzz/$name.log"
    status=1
  else
    grep -E '^stat::number_of_executed_units|^Done' "$build/fuzz/$name.log" || true
  fi
done
exit $status
