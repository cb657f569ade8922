#!/usr/bin/env bash
# Builds every fuzzer with clang and runs each for a short while from its seed corpus; fails on any crash,
# leak, sanitizer report or hang. Run from the repository root.
set -euo pipefail

BUILD_DIR=${FUZZ_BUILD:-build-fuzz}
SECONDS_EACH=${FUZZ_SECONDS:-20}
JOBS=${JOBS:-$(nproc)}
FUZZ_CC=${FUZZ_CC:-clang}
FUZZ_CXX=${FUZZ_CXX:-clang++}
SANITIZE="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

mkdir -p "$BUILD_DIR"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="$FUZZ_CC" -DCMAKE_CXX_COMPILER="$FUZZ_CXX" \
  -DCMAKE_C_FLAGS="$SANITIZE" -DCMAKE_CXX_FLAGS="$SANITIZE" \
  -DJADEWELL_FUZZ=ON -DJADEWELL_ASSETS=OFF -DJADEWELL_BENCH=OFF >"$BUILD_DIR/configure.log" 2>&1 ||
  { cat "$BUILD_DIR/configure.log"; exit 1; }
cmake --build "$BUILD_DIR" --target jadewell_fuzzers -j "$JOBS"

run_fuzzer() {
  local fuzzer=$1
  local work="$BUILD_DIR/fuzz-runs/$fuzzer"
  local seeds="tests/fuzz/corpus/${fuzzer%_fuzz}"
  mkdir -p "$work/corpus" "$work/artifacts"
  local corpora=("$work/corpus")
  [ -d "$seeds" ] && corpora+=("$seeds")
  # New inputs go to the build's own corpus folder; the committed seeds are only read.
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 "$BUILD_DIR/tests/fuzz/$fuzzer" \
      -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=1024 -print_final_stats=1 \
      -artifact_prefix="$work/artifacts/" "${corpora[@]}" >"$work/log" 2>&1; then
    echo "fuzz $fuzzer: ok ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz $fuzzer: FAILED, see $work/log and $work/artifacts/"
    tail -n 40 "$work/log"
    return 1
  fi
}
export -f run_fuzzer
export BUILD_DIR SECONDS_EACH

fuzzers=()
for source in tests/fuzz/*_fuzz.cpp; do
  fuzzers+=("$(basename "$source" .cpp)")
done
# Two at a time on two cores keeps the whole step within a few minutes.
printf '%s\n' "${fuzzers[@]}" | xargs -P "$JOBS" -I{} bash -c 'run_fuzzer {}'
