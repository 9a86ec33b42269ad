#!/bin/bash
# Times the selection of the last joke of a list of 10^6 jokes (about 65 MB)
# in a no-board run against the tools a sysop could use instead: wc -l (the
# cost of scanning for line ends), dd bs=512 (of reading in 512-byte
# blocks), and sed -n and awk printing the same two lines; and compares the
# run's peak memory on that list with a run on the sample list.
#
# Usage: bench/selection.sh [GAGWIRE_BINARY...]
# With several programs (a build before and after a change, say), each is
# timed in the same hyperfine run and set against the same tools.
# Prints figures and ratios; the exit status says nothing about the targets.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/common.sh
. "$here/common.sh"
binaries=()
for binary in "${@:-}"; do binaries+=("$(gagwire_binary "$binary")"); done
require hyperfine awk sed wc dd setarch
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (apt-get install time)" >&2; exit 2; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
jokes=1000000
last_first=$((2 * jokes - 1))
last_second=$((2 * jokes))

mkdir "$scratch/big" "$scratch/sample"
awk -v n="$jokes" 'BEGIN {
  for (i = 1; i <= n; i++)
    printf "Why did modem %07d hang up?\r\nIt heard 9600 baud from %07d.\r\n", i, n - i + 1
  printf "JuM BoTaRi\r\n"
}' >"$scratch/big/GAGWIRE.DAT"
printf ' %d \r\n' "$jokes" >"$scratch/big/counter.start"
cp "$here/../examples/GAGWIRE.DAT" "$scratch/sample/GAGWIRE.DAT"
sample_lines=$(tr -cd '\r' <"$scratch/sample/GAGWIRE.DAT" | wc -c)
printf ' %d \r\n' $(((sample_lines - 1) / 2)) >"$scratch/sample/counter.start"
size=$(stat -c %s "$scratch/big/GAGWIRE.DAT")

cd "$scratch/big"
commands=()
index=0
for binary in "${binaries[@]}"; do
  index=$((index + 1))
  cp counter.start GAGWIRE.CNT
  "$binary" /NOBBS >screen.txt
  grep -q "9600 baud from 0000001" screen.txt ||
    { echo "$binary did not show the last joke:" >&2; cat screen.txt >&2; exit 1; }
  commands+=(--prepare 'cp counter.start GAGWIRE.CNT' -n "gagwire$index" "$binary /NOBBS")
done

hyperfine -N --warmup 3 --min-runs 20 --export-csv "$scratch/selection.csv" "${commands[@]}" \
  --prepare 'true' -n wc "wc -l GAGWIRE.DAT" \
  --prepare 'true' -n dd "dd if=GAGWIRE.DAT of=/dev/null bs=512 status=none" \
  --prepare 'true' -n sed "sed -n ${last_first},${last_second}p;${last_second}q GAGWIRE.DAT" \
  --prepare 'true' -n awk "awk NR>=${last_first}{print}NR==${last_second}{exit} GAGWIRE.DAT" \
  >"$scratch/hyperfine.log" 2>&1 || { cat "$scratch/hyperfine.log"; exit 1; }

# The median of five runs' maximum resident set, in KiB. The runs are made
# with address-space randomisation off: where the loader happens to place
# the program, its libraries and its stack moves the figure by some 100 KiB
# from run to run, more than the lists could.
peak_kib() {
  local _
  for _ in 1 2 3 4 5; do
    cp counter.start GAGWIRE.CNT
    setarch -R /usr/bin/time -f %M -o "$scratch/time.out" "$1" /NOBBS >/dev/null
    cat "$scratch/time.out"
  done | sort -n | sed -n 3p
}

csv=$scratch/selection.csv
wc_s=$(median_of "$csv" wc)
dd_s=$(median_of "$csv" dd)
sed_s=$(median_of "$csv" sed)
awk_s=$(median_of "$csv" awk)

echo "selection of joke $jokes of $jokes ($size bytes), median of hyperfine runs:"
echo "  processor: $(processor_summary)"
printf '  %-28s %s\n' "wc -l" "$(milliseconds "$wc_s")" \
  "dd bs=512" "$(milliseconds "$dd_s")" \
  "sed -n (same two lines)" "$(milliseconds "$sed_s")" \
  "awk (same two lines)" "$(milliseconds "$awk_s")"
index=0
for binary in "${binaries[@]}"; do
  index=$((index + 1))
  name=gagwire$index
  run_s=$(median_of "$csv" "$name")
  wc_ratio=$(ratio "$run_s" "$wc_s")
  sed_ratio=$(ratio "$run_s" "$sed_s")
  printf '  %-28s %s\n' "$name /NOBBS" "$(milliseconds "$run_s")   ($binary)"
  echo "  $name / wc -l = $wc_ratio (target at most 1.0: $(verdict "$wc_ratio" 1.0))"
  echo "  $name / sed   = $sed_ratio (target at most 0.5: $(verdict "$sed_ratio" 0.5))"
  echo "  $name / dd    = $(ratio "$run_s" "$dd_s")"
  echo "  $name / awk   = $(ratio "$run_s" "$awk_s")"
  cd "$scratch/big"
  big_peak=$(peak_kib "$binary")
  cd "$scratch/sample"
  sample_peak=$(peak_kib "$binary")
  memory_ratio=$(ratio "$big_peak" "$sample_peak")
  echo "  $name peak memory (maximum resident set): big list $big_peak KiB, sample list $sample_peak KiB"
  echo "  $name big / sample = $memory_ratio (target at most 1.05: $(verdict "$memory_ratio" 1.05))"
done
