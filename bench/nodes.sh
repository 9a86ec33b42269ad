#!/bin/bash
# Runs per second when 1, 4 and 16 nodes run the program at once in one
# board directory, each node running it again and again with standard
# output to a file, as a board's logon scripts would. The run lock makes
# the runs take turns; this shows what the turns cost.
#
# Usage: bench/nodes.sh [GAGWIRE_BINARY [RUNS_PER_NODE]]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/common.sh
. "$here/common.sh"
binary=$(gagwire_binary "${1:-}")
runs=${2:-100}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$here/../examples/GAGWIRE.DAT" "$scratch/"

node() {
  local i
  for ((i = 0; i < runs; i++)); do "$binary" >/dev/null || echo failed >>"$scratch/failures"; done
}

echo "runs per second, nodes running at once in one directory ($runs runs each):"
for nodes in 1 4 16; do
  printf ' 1 \r\n' >"$scratch/GAGWIRE.CNT"
  rm -f "$scratch/failures"
  cd "$scratch"
  start=$(date +%s.%N)
  for ((n = 0; n < nodes; n++)); do node & done
  wait
  end=$(date +%s.%N)
  cd - >/dev/null
  total=$((nodes * runs))
  failures=$( [ -f "$scratch/failures" ] && wc -l <"$scratch/failures" || echo 0)
  awk -v n="$nodes" -v t="$total" -v s="$start" -v e="$end" -v f="$failures" \
    'BEGIN { printf "  %2d nodes: %5d runs in %.2f s = %6.0f runs/s, %d failed\n", n, t, e - s, t / (e - s), f }'
done
