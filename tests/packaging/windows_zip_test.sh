#!/bin/bash
# Builds the Windows zip and checks what a sysop unpacks from it: one
# folder with gagwire.exe and gagwire-admin.exe (64-bit console programs
# that need no DLL but the system's), the README and the manuals as text
# with CR LF line ends, and the sample list; then runs the unpacked
# programs on the sample list.
#
# Usage: windows_zip_test.sh BUILD_DIR CPACK OBJDUMP SOURCE_DIR EMULATOR...
set -eu

build=$(realpath "$1")
cpack=$2
objdump=$3
source=$4
shift 4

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
unzip -q "$zip" -d "$scratch/unpacked"
folder=$(basename "$zip" .zip)
top="$scratch/unpacked/$folder"
[ -d "$top" ] || { echo "FAIL: the zip holds no folder $folder"; exit 1; }
(cd "$scratch/unpacked" && find . -type f | sort) >"$scratch/files"
expected="./$folder/README.txt
./$folder/examples/GAGWIRE.CNT
./$folder/examples/GAGWIRE.DAT
./$folder/gagwire-admin-manual.txt
./$folder/gagwire-admin.exe
./$folder/gagwire-manual.txt
./$folder/gagwire.exe"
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
done

for text in README.txt gagwire-manual.txt gagwire-admin-manual.txt; do
  # Every line end is CR LF: no LF without its CR.
  if tr -d '\r' <"$top/$text" | cmp -s - "$top/$text"; then fail "$text has no CR LF line ends"; fi
  [ "$(tr -cd '\n' <"$top/$text" | wc -c)" = "$(tr -cd '\r' <"$top/$text" | wc -c)" ] ||
    fail "$text has line ends other than CR LF"
done
grep -q 'JuM BoTaRi' "$top/gagwire-manual.txt" || fail "the manual lacks the list's format"
grep -q 'import' "$top/gagwire-admin-manual.txt" || fail "the companion's manual lacks its commands"
grep -q '^## On Windows' "$top/README.txt" || fail "the README lacks its Windows section"
cmp -s "$top/examples/GAGWIRE.DAT" "$source/examples/GAGWIRE.DAT" || fail "the sample list differs"

# As a sysop would: the sample files beside the program, one run.
cp "$top/examples/GAGWIRE.DAT" "$top/examples/GAGWIRE.CNT" "$top/"
(cd "$top" && "$@" ./gagwire.exe >"$scratch/run.out" </dev/null) || fail "the unpacked program failed"
[ "$(od -An -c "$top/GAGWIRE.CNT" | tr -d ' ')" = '2\r\n' ] || fail "the run left the counter at $(cat "$top/GAGWIRE.CNT")"
grep -q 'GagWIRE - PCBoard Joke of the day' "$top/GAGWIRE.PCB" || fail "the run wrote no display file"
(cd "$top" && "$@" ./gagwire-admin.exe check >"$scratch/check.out" </dev/null) ||
  fail "the unpacked companion finds fault with the sample list: $(cat "$scratch/check.out")"

[ "$failed" -eq 0 ] && echo "PASS: $(basename "$zip") holds the program, its texts and the sample list"
exit "$failed"
