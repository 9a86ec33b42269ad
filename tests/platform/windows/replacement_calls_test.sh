#!/bin/sh
# Every file the Windows programs replace reaches the disk before it takes
# the old one's place, and its move is on the disk before the move returns:
# the new file is flushed (FlushFileBuffers on its handle) before it is
# moved, and moved with MOVEFILE_WRITE_THROUGH. Nothing under wine can see
# durability itself, so the calls are read from wine's relay trace of a
# run, which replaces GAGWIRE.CNT and GAGWIRE.PCB, and of an import, which
# replaces GAGWIRE.BAK and GAGWIRE.DAT.
#
# Usage: replacement_calls_test.sh GAGWIRE.EXE GAGWIRE-ADMIN.EXE
# (WINEPREFIX and the other settings of wine in the environment).
set -u
run=$1
admin=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

cd "$dir" || fail "no scratch directory"
printf ' 1 \r\nunused\r\n' >GAGWIRE.CNT
printf 'Q1\r\nA1\r\nJuM BoTaRi\r\n' >GAGWIRE.DAT
printf 'Q2\nA2\n' >jokes.txt
# A trace of its own for each program: where the first starts the
# wineserver, the services started with it keep writing to its trace.
WINEDEBUG=+relay wine "$run" </dev/null >/dev/null 2>run.trace ||
  fail "the run failed: $(tail -n 3 run.trace)"
WINEDEBUG=+relay wine "$admin" import jokes.txt </dev/null >/dev/null 2>import.trace ||
  fail "the import failed: $(tail -n 3 import.trace)"

# The calls of interest, one per line: "create THREAD NAME", "created
# THREAD HANDLE", "written HANDLE", "flushed HANDLE", "close HANDLE",
# "move FROM TO FLAGS".
cat run.trace import.trace |
  grep -E '^[0-9a-f]+:(Call|Ret)  ?KERNEL32\.(CreateFileW|WriteFile|FlushFileBuffers|CloseHandle|MoveFileExW)\(' |
  sed -E \
    -e 's/^([0-9a-f]+):Call KERNEL32\.CreateFileW\([0-9a-f]+ L"([^"]*)".*/create \1 \2/' \
    -e 's/^([0-9a-f]+):Ret  KERNEL32\.CreateFileW\(\) retval=([0-9a-f]+).*/created \1 \2/' \
    -e 's/^[0-9a-f]+:Call KERNEL32\.WriteFile\(([0-9a-f]+),.*/written \1/' \
    -e 's/^[0-9a-f]+:Ret  KERNEL32\.FlushFileBuffers\(\) retval=00000000.*/unflushed/' \
    -e 's/^[0-9a-f]+:Call KERNEL32\.FlushFileBuffers\(([0-9a-f]+)\).*/flushed \1/' \
    -e 's/^[0-9a-f]+:Call KERNEL32\.CloseHandle\(([0-9a-f]+)\).*/close \1/' \
    -e 's/^[0-9a-f]+:Call KERNEL32\.MoveFileExW\([0-9a-f]+ L"([^"]*)",[0-9a-f]+ L"([^"]*)",([0-9a-f]+)\).*/move \1 \2 \3/' \
    -e '/^[0-9a-f]+:/d' >calls

awk '
  $1 == "create" { pending[$2] = $3 }
  $1 == "created" { name[$3] = pending[$2] }
  $1 == "written" { flushed[name[$2]] = 0 }
  $1 == "flushed" { flushed[name[$2]] = 1; last = name[$2] }
  $1 == "unflushed" { flushed[last] = 0 }
  $1 == "close" { delete name[$2] }
  $1 == "move" {
    # The write-through flag, 8, is the fourth bit of the hexadecimal flags.
    digit = index("0123456789abcdef", substr($4, length($4), 1)) - 1
    if (int(digit / 8) % 2 != 1) { print "FAIL: " $3 " moved without MOVEFILE_WRITE_THROUGH (flags " $4 ")"; bad = 1 }
    if (!flushed[$2]) { print "FAIL: " $3 " moved before its new file " $2 " was flushed after its last write"; bad = 1 }
    flushed[$2] = 0
    moved[$3] = 1
  }
  END {
    split("GAGWIRE.CNT GAGWIRE.PCB GAGWIRE.BAK GAGWIRE.DAT", expected, " ")
    for (i in expected)
      if (!moved[expected[i]]) { print "FAIL: " expected[i] " was never replaced by a move"; bad = 1 }
    exit bad
  }
' calls || exit 1
echo "PASS: every file replaced was flushed, then moved with MOVEFILE_WRITE_THROUGH"
