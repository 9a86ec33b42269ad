#!/bin/sh
# The shared wineserver starts on a machine that has never run wine: a new
# prefix, set up by a program whose own server is still up when the start
# comes, as the build leaves it after listing the test cases. Then a
# program runs on the shared server, and the stop ends it.
#
# Usage: wine_server_test.sh WINE_SERVER_SH PROGRAM.EXE
set -u
script=$1
program=$2
WINEPREFIX=$(mktemp -d)/prefix
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
trap 'wineserver -k 2>/dev/null; wineserver -w; rm -rf "$(dirname "$WINEPREFIX")"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

wine "$program" --version </dev/null >/dev/null 2>&1 || fail "wine does not run $program"
sh "$script" start || fail "the start failed beside the server of the program before it"
out=$(wine "$program" --version </dev/null 2>&1) || fail "no program runs after the start: $out"
sh "$script" stop || fail "the stop failed"
echo "PASS: the shared server starts on a new prefix whose own server is still up"
