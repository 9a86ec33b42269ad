#!/bin/bash
# Runs the README's new-user path as written: the commands of the block
# under "Setting up a joke list from a text file", with the built programs
# on the PATH, in a scratch directory. The list they write must check
# clean, and the gagwire run they make must show the first joke, converted
# to code page 437, on its screen (here its standard output) and in
# GAGWIRE.PCB, whose ansilove render, read back glyph by glyph, must show
# the same text. The expected text below is the README's first joke as a
# caller sees it; change the two together.
#
# Usage: readme_new_user_test.sh GAGWIRE GAGWIRE_ADMIN README PNG_TEXT_SCRIPT
set -eu

gagwire=$(realpath "$1")
admin=$(realpath "$2")
readme=$(realpath "$3")
png_text=$(realpath "$4")

if ! command -v ansilove >/dev/null; then
  echo "SKIP: ansilove is not installed (apt-get install ansilove)"
  exit 77
fi
if ! command -v python3 >/dev/null; then
  echo "SKIP: python3 is not installed, so the picture cannot be read"
  exit 77
fi

first='Why did the café close early?'
second='It ran out of crème brûlée -- again...'

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin" "$scratch/board"
ln -s "$gagwire" "$scratch/bin/gagwire"
ln -s "$admin" "$scratch/bin/gagwire-admin"
cd "$scratch/board"

awk '/^## Setting up a joke list from a text file/ { section = 1 }
     section && /^```sh$/ { block = 1; next }
     block && /^```$/ { exit }
     block' "$readme" >../steps.sh
if ! grep -q 'gagwire-admin import' ../steps.sh; then
  echo "FAIL: the README has no block of commands under 'Setting up a joke list from a text file'"
  exit 1
fi

status=0
PATH="$scratch/bin:$PATH" bash -e ../steps.sh </dev/null >../output.bin 2>../errors.txt || status=$?
if [ "$status" -ne 0 ]; then
  echo "FAIL: the README's commands ended with status $status:"
  cat ../errors.txt
  exit 1
fi

failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# What the sysop typed: UTF-8 paragraphs with LF line ends.
iconv -f UTF-8 -t UTF-8 jokes.txt >/dev/null || fail "jokes.txt is not UTF-8"
if grep -q $'\r' jokes.txt; then fail "jokes.txt has CR bytes"; fi

check_errors=$("$admin" check --strict 2>&1 >/dev/null) || fail "the list does not check clean: $check_errors"
[ -z "$check_errors" ] || fail "check has something to say: $check_errors"

# The screen, in code page 437 since standard output is no terminal.
for line in "$first" "$second"; do
  cp437=$(printf '%s' "$line" | iconv -f UTF-8 -t CP437)
  grep -aqF "$cp437" ../output.bin || fail "the run's screen does not show: $line"
done

# The display file, lines 8 and 9.
expected_pcb=$(printf '@X0A%s@X70@X07\r\n@X0E%s@X07\r' "$first" "$second" | iconv -f UTF-8 -t CP437)
actual_pcb=$(sed -n '8,9p' GAGWIRE.PCB)
[ "$actual_pcb" = "$expected_pcb" ] || fail "GAGWIRE.PCB lines 8-9 are not the first joke: $(printf '%s' "$actual_pcb" | iconv -f CP437 -t UTF-8)"

# The render, read back by the shapes of its glyphs.
python3 "$png_text" --sheet >../sheet.pcb
ansilove -q -t pcb -o ../sheet.png ../sheet.pcb >/dev/null
ansilove -q -t pcb -o ../joke.png GAGWIRE.PCB >/dev/null
shown=$(python3 "$png_text" ../sheet.png ../joke.png 4 7 8)
expected_shown=$(printf '%s\n%s\n%s' '│GagWIRE - PCBoard Joke of the day│' "$first" "$second")
[ "$shown" = "$expected_shown" ] || fail "the rendered display file shows:
$shown
instead of:
$expected_shown"

# The README's conversion without the companion, on jokes typed with blank
# lines between them, CR LF or LF alone, with the marker typed or not: the
# board must read every joke, in order, and nothing else.
convert=$(grep -m1 -F 'iconv -f UTF-8 -t CP437//TRANSLIT' "$readme" | sed 's/^ *//')
[ -n "$convert" ] || fail "the README gives no conversion with iconv"
for marker in '' 'JuM BoTaRi\n'; do
  mkdir -p ../convert && rm -f ../convert/*
  printf "Q1?\nA1.\n\n\nQ2?\r\nA2.\r\n\n${marker}" >../convert/jokes.txt
  (cd ../convert && eval "$convert") || fail "the README's conversion failed"
  expected=$(printf 'Q1?\r\nA1.\r\nQ2?\r\nA2.\r\nJuM BoTaRi\r\n' | od -c)
  [ "$(od -c ../convert/GAGWIRE.DAT)" = "$expected" ] ||
    fail "the README's conversion of jokes typed with ${marker:-no }marker gives: $(od -c ../convert/GAGWIRE.DAT)"
done

[ "$failed" -eq 0 ] && echo "PASS: the README's new-user path imports, checks clean and shows its first joke, and its conversion keeps every joke"
exit "$failed"
