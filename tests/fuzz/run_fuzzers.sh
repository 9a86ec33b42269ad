#!/usr/bin/env bash
# Builds the fuzz targets (CMake preset "fuzz": clang, libFuzzer, address
# and undefined-behaviour sanitizers) and runs each for a fixed number of
# executions from its seed corpus, a minute or two in all. Any crash, leak,
# hang, failed check or sanitizer report fails the script; the input that
# caused it is kept under build-fuzz/fuzz-run/.
#
# New inputs the fuzzers find go to build-fuzz/fuzz-run/<target>/, never
# into the seed corpora in tests/fuzz/corpus/. FUZZ_SEED picks another
# random seed (default 1, so that runs repeat).
set -euo pipefail
cd "$(dirname "$0")/../.."

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

out=build-fuzz/fuzz-run
rm -rf "$out"
mkdir -p "$out"

# target, executions, longest input
run_target() {
  local target=$1 runs=$2 max_len=$3
  mkdir -p "$out/$target"
  echo "== $target: $runs executions, inputs up to $max_len bytes"
  "build-fuzz/fuzz/$target" -runs="$runs" -max_len="$max_len" -seed="${FUZZ_SEED:-1}" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/$target-" "$out/$target" "tests/fuzz/corpus/$target" \
    2>"$out/$target.log" || {
    tail -n 60 "$out/$target.log" >&2
    echo "$target failed; its log and input are in $out/" >&2
    return 1
  }
  grep -E '^(Done|stat::number_of_executed_units)' "$out/$target.log"
}

# A line reaches the 32,767-byte limit only in inputs longer than that.
run_target number_text_fuzzer 1500000 64
run_target read_line_fuzzer 30000 33000
run_target run_fuzzer 100000 4096
run_target check_fuzzer 80000 4096
run_target import_fuzzer 100000 4096
echo "== all fuzz targets ran clean"
