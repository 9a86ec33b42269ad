#!/bin/bash
# Loads the web pages that `gagwire-admin render --html` writes in
# Debian's headless Chromium and reads each cell back from the page as the
# browser laid it out: its text must be what `gagwire-admin preview
# --color=never` shows, and its colours those that ansilove draws of the
# display file, for the display file of a normal run on the sample board
# and for display files of every colour and every glyph, with and without
# iCE colours. The pages must pass the HTML validators packaged here (tidy,
# python3-html5lib's strict parser), fetch nothing and run no script, and
# give screen readers the heading and the joke.
#
# Usage: render_web_page_test.sh GAGWIRE GAGWIRE_ADMIN EXAMPLES_DIR SCRIPTS_DIR
set -eu

gagwire=$(realpath "$1")
admin=$(realpath "$2")
examples=$(realpath "$3")
scripts=$(realpath "$4")

for tool in chromium ansilove python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (apt-get install chromium ansilove python3)"
    exit 77
  fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# A browser of its own for the test: no profile, no network of its own
# accord; the sandbox needs a user other than root.
browser=(chromium --headless --disable-gpu --no-first-run --disable-background-networking
  --disable-component-update --disable-sync --user-data-dir="$scratch/profile"
  --virtual-time-budget=2000 --dump-dom)
[ "$(id -u)" = 0 ] && browser+=(--no-sandbox)
printf '<!DOCTYPE html><title>t</title><p>started</p>\n' >start.html
if ! "${browser[@]}" "file://$scratch/start.html" 2>start.log | grep -q started; then
  echo "SKIP: chromium cannot start here: $(grep -v dbus start.log | tail -1)"
  exit 77
fi

validators=()
command -v tidy >/dev/null && validators+=(tidy)
for python in python3 /usr/bin/python3; do
  if "$python" -c "import html5lib" 2>/dev/null; then
    validators+=("$python")
    break
  fi
done
validate() {
  for validator in "${validators[@]}"; do
    if [ "$validator" = tidy ]; then
      tidy -q -e "$1" 2>"$1.tidy" || fail "$1: tidy finds fault with it: $(cat "$1.tidy")"
    else
      "$validator" -c 'import sys, html5lib
html5lib.HTMLParser(strict=True).parse(open(sys.argv[1], "rb").read())' "$1" 2>"$1.html5lib" ||
        fail "$1: html5lib's strict parser finds fault with it: $(tail -1 "$1.html5lib")"
    fi
  done
}

# The sample list's first joke, which the screen readers' text is checked
# against.
cp "$examples/GAGWIRE.DAT" .
printf ' 1 \r\n' >GAGWIRE.CNT
"$gagwire" </dev/null >/dev/null
mv GAGWIRE.PCB sample.pcb
python3 "$scripts/display_fixtures.py" .

for name in sample colours glyphs; do
  python3 "$scripts/display_fixtures.py" --steady "$name.pcb" "$name.steady.pcb"
  ansilove -q -t pcb -o "$name.png" "$name.pcb" >/dev/null
  ansilove -q -t pcb -o "$name.steady.png" "$name.steady.pcb" >/dev/null
  "$admin" preview --color=never "$name.pcb" >"$name.txt"
  for ice in "" --ice-colors; do
    page=$name$ice.html
    # shellcheck disable=SC2086  # no word at all without iCE colours
    "$admin" render $ice --html="$page" "$name.pcb"
    validate "$page"
    if grep -nE '<script|<link|<img|<iframe|src=|href=|url\(|@import' "$page"; then
      fail "$page reaches outside itself"
    fi
    python3 "$scripts/page_cells.py" --probe "$page" probe.html
    "${browser[@]}" "file://$scratch/probe.html" >"$page.dom" 2>"$page.log" ||
      fail "$page: chromium failed: $(tail -3 "$page.log")"
    # shellcheck disable=SC2086
    python3 "$scripts/page_cells.py" "$page.dom" "$name.png" "$name.steady.png" "$name.txt" $ice \
      >"$page.read" 2>"$page.problems" ||
      fail "$page: the browser shows other cells than the display file:
$(cat "$page.problems")"
  done
done

# What a screen reader reads of the sample: the heading and the joke, with
# the frames left out.
read_out=$(grep -v '^$' sample.html.read || true)
first=$(sed -n 1p GAGWIRE.DAT | tr -d '\r' | sed 's/^ *//; s/ *$//')
second=$(sed -n 2p GAGWIRE.DAT | tr -d '\r' | sed 's/ *$//')
wanted=$(printf 'GagWIRE - PCBoard Joke of the day\n%s\n%s' "$first" "$second")
[ "$read_out" = "$wanted" ] || fail "screen readers read of the sample page:
$read_out
instead of:
$wanted"

if [ "${#validators[@]}" = 0 ]; then
  echo "note: no HTML validator here (apt-get install tidy python3-html5lib)"
fi
[ "$failed" = 0 ] && echo "PASS: Chromium shows the pages' cells as ansilove draws the display files (validated by: ${validators[*]:-none})"
exit "$failed"
