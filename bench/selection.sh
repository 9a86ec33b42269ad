#!/bin/bash
# Times the selection of the last joke of a list of 10^6 jokes (about 65 MB)
# in a no-board run against the tools a sysop could use instead: wc -l (the
# cost of scanning for line ends), dd bs=512 (of reading in 512-byte
# blocks), and sed -n and awk printing the same two lines; and compares the
# run's peak memory on that list with a run on the sample list.
#
# Usage: bench/selection.sh [GAGWIRE_BINARY]
# Prints figures and ratios; the exit status says nothing about the targets.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/common.sh
. "$here/common.sh"
gagwire=$(gagwire_binary "${1:-}")
require hyperfine awk sed wc dd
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
cp counter.start GAGWIRE.CNT
"$gagwire" /NOBBS >screen.txt
grep -q "9600 baud from 0000001" screen.txt || { echo "the run did not show the last joke:" >&2; cat screen.txt >&2; exit 1; }

hyperfine -N --warmup 3 --min-runs 10 --export-csv "$scratch/selection.csv" \
  --prepare 'cp counter.start GAGWIRE.CNT' -n gagwire "$gagwire /NOBBS" \
  --prepare 'true' -n wc "wc -l GAGWIRE.DAT" \
  --prepare 'true' -n dd "dd if=GAGWIRE.DAT of=/dev/null bs=512 status=none" \
  --prepare 'true' -n sed "sed -n ${last_first},${last_second}p;${last_second}q GAGWIRE.DAT" \
  --prepare 'true' -n awk "awk NR>=${last_first}{print}NR==${last_second}{exit} GAGWIRE.DAT" \
  >"$scratch/hyperfine.log" 2>&1 || { cat "$scratch/hyperfine.log"; exit 1; }

# The median of five runs' maximum resident set, in KiB.
peak_kib() {
  local _
  for _ in 1 2 3 4 5; do
    cp counter.start GAGWIRE.CNT
    /usr/bin/time -f %M -o "$scratch/time.out" "$gagwire" /NOBBS >/dev/null
    cat "$scratch/time.out"
  done | sort -n | sed -n 3p
}
big_peak=$(peak_kib)
cd "$scratch/sample"
sample_peak=$(peak_kib)

csv=$scratch/selection.csv
gagwire_s=$(median_of "$csv" gagwire)
wc_s=$(median_of "$csv" wc)
dd_s=$(median_of "$csv" dd)
sed_s=$(median_of "$csv" sed)
awk_s=$(median_of "$csv" awk)
sed_ratio=$(ratio "$gagwire_s" "$sed_s")
wc_ratio=$(ratio "$gagwire_s" "$wc_s")
memory_ratio=$(ratio "$big_peak" "$sample_peak")

echo "selection of joke $jokes of $jokes ($size bytes), median of hyperfine runs:"
printf '  %-28s %s\n' "gagwire /NOBBS" "$(milliseconds "$gagwire_s")" \
  "wc -l" "$(milliseconds "$wc_s")" \
  "dd bs=512" "$(milliseconds "$dd_s")" \
  "sed -n (same two lines)" "$(milliseconds "$sed_s")" \
  "awk (same two lines)" "$(milliseconds "$awk_s")"
echo "  gagwire / sed   = $sed_ratio (target at most 0.5: $(verdict "$sed_ratio" 0.5))"
echo "  gagwire / wc -l = $wc_ratio (target at most 2: $(verdict "$wc_ratio" 2))"
echo "  gagwire / dd    = $(ratio "$gagwire_s" "$dd_s")"
echo "  gagwire / awk   = $(ratio "$gagwire_s" "$awk_s")"
echo "peak memory (maximum resident set):"
echo "  big list $big_peak KiB, sample list $sample_peak KiB"
echo "  big / sample    = $memory_ratio (target at most 1.05: $(verdict "$memory_ratio" 1.05))"
