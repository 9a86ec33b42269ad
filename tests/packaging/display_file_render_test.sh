#!/bin/bash
# Renders the display file of a normal run as a board's renderer does
# (ansilove, PCBoard format) and checks the colours the callers would see
# at chosen cells: a change that breaks the @X codes, the frame bytes or
# the trimming of the first joke line shows here as a wrong colour.
#
# Usage: display_file_render_test.sh GAGWIRE_BINARY PNG_CELLS_SCRIPT
set -eu

gagwire=$(realpath "$1")
png_cells=$(realpath "$2")

if ! command -v ansilove >/dev/null; then
  echo "SKIP: ansilove is not installed (apt-get install ansilove)"
  exit 77
fi
if ! command -v python3 >/dev/null; then
  echo "SKIP: python3 is not installed, so the picture cannot be decoded"
  exit 77
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

# Blanks around the first line: the board must show its first letter in
# column 1, since the display file trims them.
printf ' 1 \r\n' >GAGWIRE.CNT
printf '   Why did the modem cross the road?   \r\nTo get to the other side.\r\nJuM BoTaRi\r\n' \
  >GAGWIRE.DAT

status=0
"$gagwire" </dev/null >screen.txt || status=$?
if [ "$status" -ne 0 ]; then
  echo "FAIL: the normal run ended with status $status:"
  cat screen.txt
  exit 1
fi

ansilove -q -t pcb -o joke.png GAGWIRE.PCB >/dev/null

# Cell (0-based row:column) and the foreground/background a caller sees.
expected='0:0 none/black
3:0 yellow/blue
3:17 yellow/blue
3:34 yellow/blue
3:35 none/black
4:0 yellow/blue
4:1 yellow/blue
4:33 yellow/blue
4:34 yellow/blue
4:35 none/black
5:0 yellow/blue
5:34 yellow/blue
6:0 none/black
7:0 lightgreen/black
7:32 lightgreen/black
7:33 none/black
8:0 yellow/black
8:24 yellow/black
8:25 none/black'

cells=$(printf '%s\n' "$expected" | cut -d' ' -f1)
# shellcheck disable=SC2086  # one argument per cell
actual=$(python3 "$png_cells" joke.png $cells)

if [ "$actual" != "$expected" ]; then
  echo "FAIL: the rendered display file has other colours than expected"
  echo "cell expected actual:"
  paste -d' ' <(printf '%s\n' "$expected") <(printf '%s\n' "$actual" | cut -d' ' -f2) |
    awk '$2 != $3 { print "  " $0 "   <-" } $2 == $3 { print "  " $0 }'
  exit 1
fi
echo "PASS: $(printf '%s\n' "$expected" | wc -l) cells show the expected colours"
