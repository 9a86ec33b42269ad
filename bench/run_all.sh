#!/bin/bash
# Runs every benchmark against one build and ends with a summary of the
# figures set against their targets. Timing never fails the script: it
# exits non-zero only when a benchmark cannot run.
#
# Usage: bench/run_all.sh [BUILD_DIR [OTHER_GAGWIRE...]]
# BUILD_DIR (default: build) must be configured with -DGAGWIRE_BENCHMARKS=ON
# and built. Further programs, such as a build linked another way, are timed
# next to the build's own in the start-up benchmark.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-$here/../build}")
shift || true
for target in gagwire gagwire_bench gagwire_renderer_bytes; do
  if [ ! -x "$build/$target" ] && [ ! -x "$build/bench/$target" ]; then
    echo "$build has no $target; configure it with -DGAGWIRE_BENCHMARKS=ON and build it" >&2
    exit 2
  fi
done
find_target() { [ -x "$build/$1" ] && echo "$build/$1" || echo "$build/bench/$1"; }

log=$(mktemp)
trap 'rm -f "$log"' EXIT
section() { printf '\n== %s ==\n' "$1" | tee -a "$log"; }

section "number text and read_line throughput (Google Benchmark)"
"$(find_target gagwire_bench)" --benchmark_min_time=0.5 2>&1 | tee -a "$log"

section "selection on a list of 10^6 jokes"
"$here/selection.sh" "$build/gagwire" 2>&1 | tee -a "$log"

section "start-up"
"$here/startup.sh" "$build/gagwire" "$@" 2>&1 | tee -a "$log"

section "several nodes in one directory"
"$here/nodes.sh" "$build/gagwire" 2>&1 | tee -a "$log"

section "durable files"
"$here/syncs.sh" "$build/gagwire" 2>&1 | tee -a "$log"

section "the companion at scale, against iconv | sed"
"$here/companion.sh" "$build/gagwire-admin" 2>&1 | tee -a "$log"

section "at the limit: every goal as a ratio against wc -l, sed, awk, iconv | sed and fortune"
"$here/limits.sh" "$build" 2>&1 | tee -a "$log"

section "several machines: two mounts of a GlusterFS volume (root and FUSE only)"
"$here/shared_volume.sh" "$build/gagwire" 2>&1 | tee -a "$log"

section "terminal renderer bytes"
"$(find_target gagwire_renderer_bytes)" "$here/../examples/GAGWIRE.DAT" 2>&1 | tee -a "$log"

printf '\n== summary ==\n'
awk '/^BM_/ && /bytes_per_second=/ {
       for (i = 1; i <= NF; i++) if ($i ~ /^bytes_per_second=/) rate = substr($i, 18)
       sub(/\/s$/, "", rate)
       print "  " $1 ": " rate " bytes/s (M = 2^20)"
     }
     /target|goal at most/ { sub(/^ +/, ""); if (!seen[$0]++) print "  " $0 }' "$log"
