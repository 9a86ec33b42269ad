#!/bin/bash
# Times a normal run on the sample list with standard output to a file
# against /bin/true (the cost of starting any process) and, where Debian's
# fortune-mod is installed, against fortune (another program that shows a
# saying of the day).
#
# Usage: bench/startup.sh [GAGWIRE_BINARY...]
# With several programs (builds linked differently, say), each is timed in
# the same hyperfine run and set against /bin/true and fortune.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/common.sh
. "$here/common.sh"
require hyperfine
binaries=()
for binary in "${@:-}"; do binaries+=("$(gagwire_binary "$binary")"); done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$here/../examples/GAGWIRE.DAT" "$scratch/"
printf ' 3 \r\n' >"$scratch/counter.start"
cd "$scratch"

fortune=
for candidate in /usr/games/fortune /usr/bin/fortune; do
  [ -x "$candidate" ] && fortune=$candidate && break
done

commands=()
index=0
for binary in "${binaries[@]}"; do
  index=$((index + 1))
  commands+=(--prepare 'cp counter.start GAGWIRE.CNT' -n "gagwire$index" "$binary")
done
commands+=(--prepare true -n true /bin/true)
[ -n "$fortune" ] && commands+=(--prepare true -n fortune "$fortune")

hyperfine -N --warmup 20 --min-runs 300 --output "$scratch/stdout.txt" \
  --export-csv "$scratch/startup.csv" "${commands[@]}" >"$scratch/hyperfine.log" 2>&1 ||
  { cat "$scratch/hyperfine.log"; exit 1; }

csv=$scratch/startup.csv
true_s=$(median_of "$csv" true)
echo "start-up, normal run on the sample list, standard output to a file (median):"
printf '  %-28s %s\n' "/bin/true" "$(milliseconds "$true_s")"
if [ -n "$fortune" ]; then
  fortune_s=$(median_of "$csv" fortune)
  printf '  %-28s %s\n' "fortune" "$(milliseconds "$fortune_s")"
fi
index=0
for binary in "${binaries[@]}"; do
  index=$((index + 1))
  run_s=$(median_of "$csv" "gagwire$index")
  true_ratio=$(ratio "$run_s" "$true_s")
  printf '  %-28s %s\n' "gagwire$index" "$(milliseconds "$run_s")   ($binary)"
  echo "  gagwire$index / true    = $true_ratio (target at most 2: $(verdict "$true_ratio" 2))"
  if [ -n "$fortune" ]; then
    fortune_ratio=$(ratio "$run_s" "$fortune_s")
    echo "  gagwire$index / fortune = $fortune_ratio (target below 1: $(awk -v r="$fortune_ratio" 'BEGIN { print (r < 1 ? "met" : "MISSED") }'))"
  fi
done
[ -n "$fortune" ] || echo "  fortune is not installed (apt-get install fortune-mod); not compared"
