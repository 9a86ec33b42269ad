#!/bin/bash
# Builds the Windows zip and checks what a sysop unpacks from it into a
# folder named beyond ASCII, as the README allows: gagwire.exe and
# gagwire-admin.exe (64-bit console programs that need no DLL but the
# system's), the README and the manuals as UTF-8 text, all with CR LF line
# ends and written for Windows, and the sample list; then follows the
# README: the sample list copied beside the programs, the counter set, and
# a run from the event batch file it gives, saved as Notepad saves it and
# called from another folder.
#
# Usage: windows_zip_test.sh BUILD_DIR CPACK OBJDUMP WINDRES SOURCE_DIR EMULATOR...
set -eu

build=$(realpath "$1")
cpack=$2
objdump=$3
windres=$4
source=$5
shift 5

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

if ! command -v unzip >/dev/null; then
  echo "SKIP: unzip is not installed, the zip is not checked"
  exit 77
fi
"$cpack" -G ZIP --config "$build/CPackConfig.cmake" -B "$scratch/package" \
  >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; echo "FAIL: cpack -G ZIP failed"; exit 1; }
set -- "$scratch"/package/gagwire-*-windows-x64.zip "$@"
zip=$1
shift
[ -f "$zip" ] || { echo "FAIL: no gagwire-*-windows-x64.zip was built"; exit 1; }
# The README's folder, with the zip unpacked into it.
top="$scratch/BBS/Blödel-Witze"
mkdir -p "$top"
unzip -q "$zip" -d "$top"
(cd "$top" && find . -type f | sort) >"$scratch/files"
expected="./README.txt
./examples/GAGWIRE.CNT
./examples/GAGWIRE.DAT
./gagwire-admin-manual.txt
./gagwire-admin.exe
./gagwire-manual.txt
./gagwire.exe"
[ "$(cat "$scratch/files")" = "$expected" ] || fail "the zip holds: $(tr '\n' ' ' <"$scratch/files")"

for program in gagwire.exe gagwire-admin.exe; do
  exe="$top/$program"
  # A PE image for x86-64 (machine 0x8664) with the console subsystem (3).
  pe=$(od -An -tu4 -j60 -N4 "$exe" | tr -d ' ')
  [ "$(od -An -c -j"$pe" -N4 "$exe" | tr -d ' ')" = 'PE\0\0' ] || fail "$program is no PE image"
  [ "$(od -An -tx2 -j$((pe + 4)) -N2 "$exe" | tr -d ' ')" = 8664 ] || fail "$program is not for x86-64"
  [ "$(od -An -tu2 -j$((pe + 92)) -N2 "$exe" | tr -d ' ')" = 3 ] || fail "$program is no console program"
  dlls=$("$objdump" -p "$exe" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
  [ "$dlls" = "kernel32.dll msvcrt.dll " ] || fail "$program imports $dlls"
  # Its resources, read back from the image: the version the program tells,
  # and the manifest.
  version=$(cd "$top" && "$@" "./$program" --version </dev/null | tr -d '\r' | sed -n '1s/.* //p')
  resources=$("$windres" -i "$exe" -O rc 2>&1) || fail "$program has no resources: $resources"
  numbers="${version//./, }, 0"
  for told in "FILEVERSION $numbers" "PRODUCTVERSION $numbers" "\"FileVersion\", \"$version\"" \
    "\"ProductVersion\", \"$version\"" "\"OriginalFilename\", \"$program\"" \
    '>UTF-8</activeCodePage>' '>true</longPathAware>' 'level=""asInvoker""' \
    '{35138b9a-5d96-4fbd-8e2d-a2440225f93a}' '{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}' \
    '{1f676c76-80e1-4239-95bb-83d0f6d0da78}' '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}'; do
    grep -qF -- "$told" <<<"$resources" || fail "$program's resources lack $told"
  done
done

for text in README.txt gagwire-manual.txt gagwire-admin-manual.txt; do
  # Every line end is CR LF: no LF without its CR.
  if tr -d '\r' <"$top/$text" | cmp -s - "$top/$text"; then fail "$text has no CR LF line ends"; fi
  [ "$(tr -cd '\n' <"$top/$text" | wc -c)" = "$(tr -cd '\r' <"$top/$text" | wc -c)" ] ||
    fail "$text has line ends other than CR LF"
  # Nothing of a Unix system's: its paths, its scheduler, its converter,
  # its commands, its manual pages and their references.
  for unix in /srv /usr cron iconv crontab 'permission bits' 'symbolic link' 'capitals only' \
    chmod setfattr grep Unix 'User Commands' '(1)' '(5)' '(8)'; do
    ! grep -qiF -- "$unix" "$top/$text" || fail "$text speaks of $unix: $(grep -iF -- "$unix" "$top/$text")"
  done
  # Hyphens and minus signs are the plain one, so that a search for a name
  # or an option finds it and an option copied from the text works.
  for dash in $'\xe2\x80\x90' $'\xe2\x80\x91' $'\xe2\x88\x92'; do
    ! grep -qF -- "$dash" "$top/$text" || fail "$text holds the dash $dash: $(grep -F -- "$dash" "$top/$text")"
  done
  [ "$(od -An -tx1 -N3 "$top/$text" | tr -d ' ')" = efbbbf ] || fail "$text has no UTF-8 mark"
  iconv -f UTF-8 -t UTF-32 "$top/$text" >/dev/null 2>&1 || fail "$text is not UTF-8"
done
# Each file of the zip is named in the README.
while read -r file; do
  name=${file#./}
  grep -qF -- "${name//\//\\}" "$top/README.txt" || fail "README.txt does not name $name"
done <"$scratch/files"
# The README is plain text: no Markdown fences, links or images.
! grep -qE '^```|\]\(|^#+ ' "$top/README.txt" || fail "README.txt holds Markdown"
for told in 'C:\\BBS\\GAGWIRE' 'gagwire-admin import' 'notepad' 'schtasks' 'attrib -r' \
  'chcp 65001' 'code page 437'; do
  grep -qi -- "$told" "$top/README.txt" || fail "README.txt does not tell $told"
done
grep -q 'JuM BoTaRi' "$top/gagwire-manual.txt" || fail "the manual lacks the list's format"
grep -q 'Task Scheduler' "$top/gagwire-manual.txt" || fail "the manual lacks the Task Scheduler"
grep -q 'café' "$top/gagwire-admin-manual.txt" || fail "the companion's manual lost its accents"
cmp -s "$top/examples/GAGWIRE.DAT" "$source/examples/GAGWIRE.DAT" || fail "the sample list differs"
(cd "$top" && "$@" ./gagwire.exe --help </dev/null | tr -d '\r' | grep -q 'gagwire-manual.txt') ||
  fail "gagwire.exe --help does not name gagwire-manual.txt"

# As the README says: the sample list beside the programs, the counter
# set, then the run from the event batch file, saved beside the programs
# as Notepad saves it (UTF-8, CR LF line ends, the README's folder names
# where the sysop's are) and called from the folder above.
cp "$top/examples/GAGWIRE.DAT" "$top/"
(cd "$top" && "$@" ./gagwire.exe /R >"$scratch/reset.out" </dev/null) || fail "gagwire /R failed"
sed -n '/^  @echo off/,/^  if errorlevel/p' "$top/README.txt" | tr -d '\r' | sed 's/^  //' |
  sed "s|C:\\\\BBS\\\\GAGWIRE|$(printf '%s' "$top" | sed 's|/|\\\\|g; s|^|Z:|')|g" |
  sed "s|C:\\\\BBS|$(printf '%s' "$scratch/BBS" | sed 's|/|\\\\|g; s|^|Z:|')|g" |
  sed 's/$/\r/' >"$top/GAGEVENT.BAT"
grep -q 'gagwire.exe' "$top/GAGEVENT.BAT" || fail "README.txt gives no event batch file"
event() {
  (cd "$scratch/BBS" && "$@" cmd /c "Blödel-Witze\GAGEVENT.BAT" </dev/null >"$scratch/event.out" 2>&1)
}
event "$@" || fail "GAGEVENT.BAT failed: $(cat "$scratch/event.out")"
[ "$(od -An -c "$top/GAGWIRE.CNT" | tr -d ' ')" = '2\r\n' ] || fail "the run left the counter at $(cat "$top/GAGWIRE.CNT")"
grep -q 'GagWIRE - PCBoard Joke of the day' "$top/GAGWIRE.PCB" || fail "the run wrote no display file"
[ ! -s "$scratch/BBS/EVENT.LOG" ] || fail "a good run wrote to the event log: $(cat "$scratch/BBS/EVENT.LOG")"
# A failing run: the log gets the line with CR LF, and the batch file's own.
mv "$top/GAGWIRE.DAT" "$top/GAGWIRE.OLD"
event "$@" || true
log="$scratch/BBS/EVENT.LOG"
grep -q '^gagwire: GAGWIRE.DAT: .*gagwire-admin import.*'$'\r''$' "$log" ||
  fail "the event log lacks the failure's line with CR LF: $(od -c "$log" | head -5)"
grep -q '^gagwire failed' "$log" || fail "the event log lacks the batch file's line"
[ "$(tr -cd '\n' <"$log" | wc -c)" = "$(tr -cd '\r' <"$log" | wc -c)" ] ||
  fail "the event log mixes line ends: $(od -c "$log" | head -5)"
mv "$top/GAGWIRE.OLD" "$top/GAGWIRE.DAT"
(cd "$top" && "$@" ./gagwire-admin.exe check >"$scratch/check.out" </dev/null) ||
  fail "the unpacked companion finds fault with the sample list: $(cat "$scratch/check.out")"

[ "$failed" -eq 0 ] && echo "PASS: $(basename "$zip") holds the program, its texts and the sample list"
exit "$failed"
