#!/bin/bash
# Renders the ANSI art that `gagwire-admin render --ansi` writes with
# ansilove, and the display file it came from with ansilove's PCBoard
# reader, and compares the two pictures pixel for pixel: for the display
# file of a normal run on the sample board, and for display files of every
# colour and every glyph. ansilove draws a PCBoard background of 8 or more
# bright, so the art with iCE colours must give the same picture, and the
# art without them the picture of the display file with blink taken off
# (a picture shows no blink). ansilove must read the SAUCE record back.
#
# Usage: render_ansi_art_test.sh GAGWIRE GAGWIRE_ADMIN EXAMPLES_DIR SCRIPTS_DIR
set -eu

gagwire=$(realpath "$1")
admin=$(realpath "$2")
examples=$(realpath "$3")
scripts=$(realpath "$4")

if ! command -v ansilove >/dev/null; then
  echo "SKIP: ansilove is not installed (apt-get install ansilove)"
  exit 77
fi
if ! command -v python3 >/dev/null; then
  echo "SKIP: python3 is not installed, so the pictures cannot be compared"
  exit 77
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

cp "$examples/GAGWIRE.DAT" "$examples/GAGWIRE.CNT" .
"$gagwire" </dev/null >/dev/null
mv GAGWIRE.PCB sample.pcb
python3 "$scripts/display_fixtures.py" .

for name in sample colours glyphs; do
  "$admin" render --ansi="$name.ans" "$name.pcb"
  "$admin" render --ice-colors --ansi="$name.ice.ans" "$name.pcb"
  python3 "$scripts/display_fixtures.py" --steady "$name.pcb" "$name.steady.pcb"
  ansilove -q -t pcb -o "$name.pcb.png" "$name.pcb" >/dev/null
  ansilove -q -t pcb -o "$name.steady.png" "$name.steady.pcb" >/dev/null
  # -S: as the SAUCE record says (its width and iCE colours).
  ansilove -q -S -o "$name.ice.png" "$name.ice.ans" >/dev/null
  ansilove -q -S -o "$name.ans.png" "$name.ans" >/dev/null
  differs=$(python3 "$scripts/png_same.py" "$name.pcb.png" "$name.ice.png") ||
    fail "$name: the art with iCE colours is not the display file's picture: $differs"
  differs=$(python3 "$scripts/png_same.py" "$name.steady.png" "$name.ans.png") ||
    fail "$name: the art is not the picture of the display file without blink: $differs"

  lines=$(python3 -c "import sys; print(open(sys.argv[1], 'rb').read().count(b'\r\n'))" "$name.pcb")
  [ "$name" = glyphs ] && lines=$((lines + 1)) # its long line takes two rows
  record=$(ansilove -s "$name.ans")
  for field in "Title: GagWIRE - PCBoard Joke of the day" "Datatype: 1" "Filetype: 1" \
    "Tinfo1: 80" "Tinfo2: $lines" "Tinfos: IBM VGA"; do
    grep -qxF "$field" <<<"$(sed 's/ *$//' <<<"$record")" ||
      fail "$name: ansilove reads no '$field' in the SAUCE record:
$record"
  done
done

"$admin" render --title="Joke of the day" --author=Sysop --group="Node 1" --ice-colors \
  --ansi=named.ans sample.pcb
record=$(ansilove -s named.ans | sed 's/ *$//')
for field in "Title: Joke of the day" "Author: Sysop" "Group: Node 1" "Flags: 0b00000001" \
  "Date: $(date +%Y%m%d)"; do
  grep -qxF "$field" <<<"$record" || fail "ansilove reads no '$field' in the SAUCE record:
$record"
done

[ "$failed" = 0 ] && echo "PASS: ansilove draws the art as it draws the display file"
exit "$failed"
