#!/bin/bash
# The programs at the limit, every goal as a ratio measured in one run, on
# a list of 10^6 jokes (about 65 MB) that the script makes, the page cache
# warm:
#
#   selection of the last joke (gagwire /NOBBS) / wc -l    at most 1.0, on
#                         tmpfs and on ext4 (each where the machine has one)
#   check / wc -l                                          at most 3
#   next / gagwire /NOBBS                                  at most 2
#   stats / check, find / check                            at most 1
#   import / iconv -t CP437//TRANSLIT | sed 's/$/\r/'      at most 1.2
#   import's peak memory / its source                      at most 2
#   check's peak memory / the list                         at most 2, for
#                         distinct jokes and for copies of one joke
#
# and, for the record, sed and awk printing the same joke, fortune choosing
# one of the same jokes by its index, and export against the pipeline back.
# Nothing here fails on a figure: the machine is shared, the figures are
# for reading.
#
# Usage: bench/limits.sh [--big] [BUILD_DIR...]   (default: build)
# Each BUILD_DIR holds a gagwire and a gagwire-admin; several (a build
# before and after a change) are timed in the same runs against the same
# tools. --big checks 3x10^7 copies of one joke (171 MB) instead of 10^6,
# which takes minutes and, before check kept only what its answers need,
# some 10 GB.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/common.sh
. "$here/common.sh"
big=false
if [ "${1:-}" = --big ]; then
  big=true
  shift
fi
[ $# -gt 0 ] || set -- "$here/../build"
runs=() admins=()
for dir in "$@"; do
  runs+=("$(gagwire_binary "$dir/gagwire")")
  admin=$(realpath "$dir/gagwire-admin")
  [ -x "$admin" ] || { echo "no gagwire-admin in $dir" >&2; exit 2; }
  admins+=("$admin")
done
require hyperfine wc sed awk iconv strfile python3
fortune=$(command -v fortune || echo /usr/games/fortune)
[ -x "$fortune" ] || { echo "fortune is needed (apt-get install fortune-mod)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (apt-get install time)" >&2; exit 2; }

jokes=1000000
last_first=$((2 * jokes - 1))
last_second=$((2 * jokes))
# The same counter, one blank and CR LF as a run leaves it, selecting the
# last joke.
counter=$(printf ' %d \r\n' "$jokes")

# A directory on a file system of the kind $1 names, among the usual
# places, or nothing.
directory_on() {
  local place
  for place in /dev/shm "$here/../build" /var/tmp /tmp "$HOME"; do
    if [ ! -d "$place" ] || [ ! -w "$place" ]; then continue; fi
    if [ "$(df --output=fstype "$place" 2>/dev/null | tail -n 1)" = "$1" ]; then
      mktemp -d "$place/gagwire-limits.XXXXXX"
      return
    fi
  done
}
tmpfs_dir=$(directory_on tmpfs)
ext4_dir=$(directory_on ext4)
work=$(mktemp -d)
trap 'rm -rf "$work" ${tmpfs_dir:+"$tmpfs_dir"} ${ext4_dir:+"$ext4_dir"}' EXIT
[ -n "$tmpfs_dir" ] || echo "no tmpfs to write to: the selection is timed on ext4 only" >&2
[ -n "$ext4_dir" ] || echo "no ext4 to write to: the selection is timed on tmpfs only" >&2
# The companion is timed where the selection first is.
board=${tmpfs_dir:-$ext4_dir}
[ -n "$board" ] || board=$work

# The list, its text for import (UTF-8, one joke to a paragraph, with some
# letters and punctuation that code page 437 has or gets a plain form for),
# the same jokes as a fortune file, and copies of one joke.
copies=$([ "$big" = true ] && echo 30000000 || echo 1000000)
python3 - "$jokes" "$copies" "$work" <<'PY'
import sys
jokes, copies, work = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
with open(work + '/GAGWIRE.DAT', 'wb') as board, open(work + '/text.txt', 'wb') as text, \
        open(work + '/jokes', 'wb') as cookies:
    for start in range(1, jokes + 1, 100000):
        span = range(start, min(jokes, start + 99999) + 1)
        board.write(b''.join(b'Why did modem %07d hang up?\r\nIt heard 9600 baud from %07d.\r\n'
                             % (i, jokes - i + 1) for i in span))
        text.write(''.join('Why did the caf\u00e9 modem %07d hang up?\nIt heard 9600 baud '
                           '\u2014 from %07d\u2026\n\n' % (i, jokes - i + 1)
                           for i in span).encode())
        cookies.write(b''.join(b'Why did modem %07d hang up?\nIt heard 9600 baud from %07d.\n%%\n'
                               % (i, jokes - i + 1) for i in span))
    board.write(b'JuM BoTaRi\r\n')
with open(work + '/COPIES.DAT', 'wb') as f:
    for start in range(0, copies, 1000000):
        f.write(b'a\r\nb\r\n' * min(1000000, copies - start))
    f.write(b'JuM BoTaRi\r\n')
PY
strfile -s "$work/jokes" "$work/jokes.dat"
size=$(stat -c %s "$work/GAGWIRE.DAT")
# Beside each list, the sample list, whose runs show what a run costs
# before any list is read: the start, the counter and its syncs.
sample_lines=$(tr -cd '\r' <"$here/../examples/GAGWIRE.DAT" | wc -c)
for dir in ${tmpfs_dir:+"$tmpfs_dir"} ${ext4_dir:+"$ext4_dir"}; do
  cp "$work/GAGWIRE.DAT" "$dir/GAGWIRE.DAT"
  printf '%s' "$counter" >"$dir/counter.start"
  mkdir "$dir/sample"
  cp "$here/../examples/GAGWIRE.DAT" "$dir/sample/GAGWIRE.DAT"
  printf ' %d \r\n' $(((sample_lines - 1) / 2)) >"$dir/sample/counter.start"
done
[ "$board" = "$work" ] && printf '%s' "$counter" >"$work/counter.start"

# Every program shows the last joke, so each figure is that of the same work.
cd "$board"
for k in "${!runs[@]}"; do
  cp counter.start GAGWIRE.CNT
  "${runs[$k]}" /NOBBS | grep -q "9600 baud from 0000001" ||
    { echo "${runs[$k]} did not show the last joke" >&2; exit 1; }
  cp counter.start GAGWIRE.CNT
  "${admins[$k]}" next | grep -q "9600 baud from 0000001" ||
    { echo "${admins[$k]} next did not tell the last joke" >&2; exit 1; }
done

# time_all CSV COMMANDS...: hyperfine over every command in one run, in
# the current directory; a gagwire run gets its counter back before each.
time_all() {
  local csv=$1
  shift
  hyperfine -N --warmup 2 --min-runs "${min_runs:-20}" -i --export-csv "$csv" "$@" \
    >"$work/hyperfine.log" 2>&1 || { cat "$work/hyperfine.log" >&2; exit 1; }
}
reset='cp counter.start GAGWIRE.CNT'
idle=true
# An import that replaces a list keeps the old one as a backup: each is
# timed making a new list, as the pipe does.
fresh='rm -f IMPORTED.DAT IMPORTED.BAK'

# peak_kib TIMES COMMAND...: the median of TIMES runs' maximum resident
# set, in KiB, with address-space randomisation off, which moves it by
# more than the lists could.
peak_kib() {
  local times=$1 _
  shift
  for _ in $(seq "$times"); do
    setarch -R /usr/bin/time -f %M -o "$work/time.out" "$@" >/dev/null 2>&1 || true
    tail -n 1 "$work/time.out"
  done | sort -n | sed -n "$(((times + 1) / 2))p"
}

summary=()
# goal NAME VALUE LIMIT: a line of the summary, and the same now.
goal() {
  local line
  line=$(printf '%-52s %7s (goal at most %s: %s)' "$1" "$2" "$3" "$(verdict "$2" "$3")")
  summary+=("$line")
  echo "  $line"
}
label() { [ ${#runs[@]} -eq 1 ] && echo "$1" || echo "$1 [build $(($2 + 1))]"; }

echo "the programs at the limit, on $(processor_summary), $(nproc) processors, load $(cut -d' ' -f1 /proc/loadavg)"
for k in "${!runs[@]}"; do echo "  build $((k + 1)): ${runs[$k]}, ${admins[$k]}"; done

# The selection, against wc -l on the same list in the same directory.
for dir in ${tmpfs_dir:+"$tmpfs_dir"} ${ext4_dir:+"$ext4_dir"}; do
  kind=$(df --output=fstype "$dir" | tail -n 1)
  cd "$dir"
  commands=()
  for k in "${!runs[@]}"; do commands+=(--prepare "$reset" -n "run$k" "${runs[$k]} /NOBBS"); done
  time_all "$work/selection.csv" "${commands[@]}" \
    --prepare "$idle" -n wc "wc -l GAGWIRE.DAT" \
    --prepare "$idle" -n sed "sed -n ${last_first},${last_second}p;${last_second}q GAGWIRE.DAT" \
    --prepare "$idle" -n awk "awk NR>=${last_first}{print}NR==${last_second}{exit} GAGWIRE.DAT"
  wc_s=$(median_of "$work/selection.csv" wc)
  cd sample
  commands=()
  for k in "${!runs[@]}"; do commands+=(--prepare "$reset" -n "run$k" "${runs[$k]} /NOBBS"); done
  time_all "$work/sample.csv" "${commands[@]}" --prepare "$idle" -n wc "wc -l GAGWIRE.DAT"
  cd ..
  wc_sample_s=$(median_of "$work/sample.csv" wc)
  echo "selection of joke $jokes of $jokes ($size bytes) on $kind ($dir), medians:"
  printf '  %-28s %s\n' "wc -l" "$(milliseconds "$wc_s")" \
    "sed -n (the same two lines)" "$(milliseconds "$(median_of "$work/selection.csv" sed)")" \
    "awk (the same two lines)" "$(milliseconds "$(median_of "$work/selection.csv" awk)")"
  for k in "${!runs[@]}"; do
    run_s=$(median_of "$work/selection.csv" "run$k")
    printf '  %-28s %s\n' "$(label "gagwire /NOBBS" "$k")" "$(milliseconds "$run_s")"
    goal "$(label "selection / wc -l, $kind" "$k")" "$(ratio "$run_s" "$wc_s")" 1.0
    sample_s=$(median_of "$work/sample.csv" "run$k")
    echo "  $(label "on the sample list" "$k"): gagwire $(milliseconds "$sample_s"), wc -l" \
      "$(milliseconds "$wc_sample_s"); the big list's own share, gagwire / wc -l =" \
      "$(ratio "$(awk -v a="$run_s" -v b="$sample_s" 'BEGIN { print a - b }')" \
        "$(awk -v a="$wc_s" -v b="$wc_sample_s" 'BEGIN { print a - b }')") (no goal)"
    echo "  $(label "selection / sed" "$k") = $(ratio "$run_s" "$(median_of "$work/selection.csv" sed)")," \
      "/ awk = $(ratio "$run_s" "$(median_of "$work/selection.csv" awk)")"
  done
done

# The companion where the selection was first timed.
cd "$board"
kind=$(df --output=fstype . | tail -n 1)
echo "the companion on the same list, on $kind, medians:"
cp "$work/text.txt" "$work/jokes" "$work/jokes.dat" .
commands=()
for k in "${!runs[@]}"; do
  a=${admins[$k]}
  commands+=(--prepare "$reset" -n "run$k" "${runs[$k]} /NOBBS"
    --prepare "$reset" -n "check$k" "$a check GAGWIRE.DAT"
    --prepare "$reset" -n "next$k" "$a next"
    --prepare "$reset" -n "stats$k" "$a stats GAGWIRE.DAT"
    --prepare "$reset" -n "find$k" "$a find 'baud from 0000001' GAGWIRE.DAT"
    --prepare "$fresh" -n "import$k" "$a import -o IMPORTED.DAT text.txt"
    --prepare "$idle" -n "export$k" "$a export -o EXPORTED.TXT GAGWIRE.DAT")
done
min_runs=5 time_all "$work/companion.csv" "${commands[@]}" \
  --prepare "$idle" -n wc "wc -l GAGWIRE.DAT" \
  --prepare "$idle" -n import_pipe \
  "sh -c \"iconv -f UTF-8 -t CP437//TRANSLIT text.txt | sed 's/\$/\\r/' >PIPED.DAT\"" \
  --prepare "$idle" -n export_pipe \
  "sh -c \"iconv -f CP437 -t UTF-8 GAGWIRE.DAT | sed 's/\\r\$//' >PIPED.TXT\"" \
  --prepare "$idle" -n fortune "$fortune $board/jokes"
m() { median_of "$work/companion.csv" "$1"; }
text_kib=$(($(stat -c %s text.txt) / 1024))
list_kib=$((size / 1024))
printf '  %-28s %s\n' "wc -l" "$(milliseconds "$(m wc)")" \
  "iconv | sed (import's pipe)" "$(milliseconds "$(m import_pipe)")" \
  "iconv | sed (export's pipe)" "$(milliseconds "$(m export_pipe)")" \
  "fortune (by its index)" "$(milliseconds "$(m fortune)")"
import_pipe_kib=$(peak_kib 3 sh -c "iconv -f UTF-8 -t CP437//TRANSLIT text.txt | sed 's/\$/\r/' >PIPED.DAT")
for k in "${!runs[@]}"; do
  a=${admins[$k]}
  for name in check next stats find import export; do
    printf '  %-28s %s\n' "$(label "$name" "$k")" "$(milliseconds "$(m "$name$k")")"
  done
  goal "$(label "check / wc -l" "$k")" "$(ratio "$(m "check$k")" "$(m wc)")" 3
  goal "$(label "next / gagwire /NOBBS" "$k")" "$(ratio "$(m "next$k")" "$(m "run$k")")" 2
  goal "$(label "stats / check" "$k")" "$(ratio "$(m "stats$k")" "$(m "check$k")")" 1
  goal "$(label "find / check" "$k")" "$(ratio "$(m "find$k")" "$(m "check$k")")" 1
  goal "$(label "import / iconv | sed" "$k")" "$(ratio "$(m "import$k")" "$(m import_pipe)")" 1.2
  rm -f IMPORTED.DAT IMPORTED.BAK
  import_kib=$(peak_kib 3 "$a" import -o IMPORTED.DAT text.txt)
  echo "  $(label "import peak memory" "$k"): $import_kib KiB, iconv | sed's $import_pipe_kib KiB, source $text_kib KiB"
  goal "$(label "import memory / its source" "$k")" "$(ratio "$import_kib" "$text_kib")" 2
  echo "  $(label "export / iconv | sed back" "$k") = $(ratio "$(m "export$k")" "$(m export_pipe)") (no goal)"
  echo "  $(label "gagwire /NOBBS / fortune" "$k") = $(ratio "$(m "run$k")" "$(m fortune)") (no goal)"
  cp counter.start GAGWIRE.CNT
  check_kib=$(peak_kib 3 "$a" check GAGWIRE.DAT)
  echo "  $(label "check peak memory" "$k"): $check_kib KiB for a list of $list_kib KiB"
  goal "$(label "check memory / the list" "$k")" "$(ratio "$check_kib" "$list_kib")" 2
done

# Copies of one joke: the most duplicates a list of its size can hold.
cp "$work/COPIES.DAT" .
copies_kib=$(($(stat -c %s COPIES.DAT) / 1024))
echo "check of $copies copies of one joke ($copies_kib KiB):"
for k in "${!runs[@]}"; do
  start=$SECONDS
  copies_peak=$(peak_kib 1 "${admins[$k]}" check COPIES.DAT)
  echo "  $(label "check peak memory" "$k"): $copies_peak KiB, in $((SECONDS - start)) s"
  goal "$(label "check memory / the list, one joke copied" "$k")" \
    "$(ratio "$copies_peak" "$copies_kib")" 2
done

# For the record (no goal): the same number of jokes, each different and as
# short as can be, where the table of the jokes' hashes weighs most, and
# the time of check and stats over the copies, which read the list twice
# to compare the keys of the jokes whose hashes meet.
python3 - "$copies" "$PWD/SHORT.DAT" <<'PY'
import sys
copies, path = int(sys.argv[1]), sys.argv[2]
with open(path, 'wb') as f:
    for start in range(0, copies, 1000000):
        f.write(b''.join(b'%08x\r\nb\r\n' % k for k in range(start, min(copies, start + 1000000))))
    f.write(b'JuM BoTaRi\r\n')
PY
short_kib=$(($(stat -c %s SHORT.DAT) / 1024))
echo "check of $copies different short jokes ($short_kib KiB), and of the copies, for the record:"
for k in "${!runs[@]}"; do
  short_peak=$(peak_kib 1 "${admins[$k]}" check SHORT.DAT)
  echo "  $(label "check peak memory" "$k"): $short_peak KiB," \
    "$(ratio "$short_peak" "$short_kib") x the list (no goal)"
  for name in check stats; do
    start=$(date +%s%N)
    "${admins[$k]}" "$name" COPIES.DAT >/dev/null 2>&1 || true
    echo "  $(label "$name of the copies" "$k"): $(( ($(date +%s%N) - start) / 1000000 )) ms"
  done
done

printf '\nsummary:\n'
printf '  %s\n' "${summary[@]}"
