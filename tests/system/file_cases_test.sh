#!/bin/bash
# The real program on boards that a careless writer of files gets wrong:
# another node user's lock file, something other than a file where a file
# is due, a sticky shared directory, a file size limit. Each case gives
# its report, exit status and the files afterwards. The cases that need a
# second user run as root only and print "SKIP:" otherwise.
#
# file_cases_test.sh GAGWIRE GAGWIRE-ADMIN
set -u
gagwire=$(realpath "$1")
admin=$(realpath "$2")
here=$(dirname "$0")
# shellcheck source=tests/system/board_users.sh
. "$here/board_users.sh"

failures=0
fail() {
  echo "FAIL: $case_name: $*"
  failures=$((failures + 1))
}

work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"; remove_board_users' EXIT

# A fresh board in $board: a counter at 1 and a list of 50 jokes, each
# first line naming its number.
new_board() {
  case_name=$1
  board=$work/$1
  mkdir -p "$board"
  printf ' 1 \r\n' >"$board/GAGWIRE.CNT"
  for n in $(seq 1 50); do printf 'Joke %s begins\r\nand ends\r\n' "$n"; done >"$board/GAGWIRE.DAT"
  printf 'JuM BoTaRi\r\n' >>"$board/GAGWIRE.DAT"
  printf 'old display\r\n' >"$board/GAGWIRE.PCB"
}

# Runs the rest of the line in $board, standard input empty, for at most
# 5 seconds; leaves $status, $report (the last line of the screen) and
# $said (standard error).
run_in_board() {
  local out
  out=$(cd "$board" && timeout 5 "$@" </dev/null 2>"$work/stderr")
  status=$?
  said=$(cat "$work/stderr")
  report=$(printf '%s' "$out" | tr -d '\r' | grep -av '^ *$' | tail -n 1)
}

expect_run() { # STATUS REPORT-PART STDERR-PART
  [[ $status -eq $1 ]] || fail "exit status $status, not $1"
  [[ $report == *"$2"* ]] || fail "the screen ends in '$report', not '$2'"
  [[ $said == *"$3"* ]] || fail "standard error says '$said', not '$3'"
}

expect_file() { # NAME BYTES
  [[ "$(cat "$board/$1" 2>/dev/null)" == "$(printf "$2")" ]] || fail "$1 holds '$(cat "$board/$1" 2>/dev/null)'"
}

no_temporary_files() {
  local left
  left=$(cd "$board" && find . -maxdepth 1 -name "*.TMP")
  [[ -z $left ]] || fail "left $left"
}

# --- Cases that need no second user -----------------------------------

new_board lock-directory
mkdir "$board/GAGWIRE.LCK"
run_in_board "$gagwire"
expect_run 1 "Permission denied" "GAGWIRE.LCK: Is a directory (remove it"
expect_file GAGWIRE.CNT ' 1 \r\n'
expect_file GAGWIRE.PCB 'old display\r\n'

new_board lock-directory-companion
mkdir "$board/GAGWIRE.LCK"
printf 'New one\nits end\n' >"$work/jokes.txt"
run_in_board "$admin" import "$work/jokes.txt"
expect_run 1 "" "GAGWIRE.LCK: Is a directory (remove it"
[[ $(head -c 9 "$board/GAGWIRE.DAT") == "Joke 1 be" ]] || fail "the list changed"

new_board fifo-display
rm "$board/GAGWIRE.PCB"
mkfifo "$board/GAGWIRE.PCB"
run_in_board "$gagwire"
expect_run 1 "Disk not ready" "GAGWIRE.PCB: No such device or address"
[[ -p $board/GAGWIRE.PCB ]] || fail "the FIFO is gone"
no_temporary_files

new_board fifo-counter
rm "$board/GAGWIRE.CNT"
mkfifo "$board/GAGWIRE.CNT"
# Without a writer the FIFO reads as an empty file at once.
run_in_board "$gagwire"
expect_run 1 "Input past end of file" "GAGWIRE.CNT: the file holds no line"
[[ -p $board/GAGWIRE.CNT ]] || fail "the FIFO is gone"
run_in_board "$gagwire" /R
expect_run 1 "Disk not ready" "GAGWIRE.CNT: No such device or address"

new_board fifo-export
mkfifo "$board/out.txt"
run_in_board "$admin" export -o out.txt
[[ $status -eq 1 ]] || fail "export to a FIFO ends with $status"
[[ -p $board/out.txt ]] || fail "the FIFO is gone"

new_board display-off
rm "$board/GAGWIRE.PCB"
ln -s /dev/null "$board/GAGWIRE.PCB"
run_in_board "$gagwire"
expect_run 0 "" ""
expect_file GAGWIRE.CNT ' 2 \r\n'
[[ -c /dev/null && -L $board/GAGWIRE.PCB ]] || fail "/dev/null or the link changed"

# Past `ulimit -f` a write fails with "Disk full" and no temporary file is
# left; the limit is set in a shell of its own, so that only the program
# meets it.
for blocks in 0 1; do
  new_board "file-size-limit-$blocks"
  # A display file larger than one block of 1024 bytes.
  printf '%s\r\n%s\r\nJuM BoTaRi\r\n' "$(printf 'x%.0s' $(seq 1 700))" \
    "$(printf 'y%.0s' $(seq 1 700))" >"$board/GAGWIRE.DAT"
  # Standard error goes through the pipe too: a file would meet the limit.
  out=$(cd "$board" && timeout 5 bash -c "ulimit -f $blocks; exec '$gagwire' 2>&1" </dev/null)
  status=$? said=$out report=$(printf '%s' "$out" | tr -d '\r' | grep -a 'in module')
  expect_run 1 "Disk full" "File too large"
  [[ $blocks -eq 0 ]] && expect_file GAGWIRE.CNT ' 1 \r\n'
  [[ $blocks -eq 1 ]] && expect_file GAGWIRE.CNT ' 2 \r\n'
  expect_file GAGWIRE.PCB 'old display\r\n'
  no_temporary_files
done

# --- Cases with two node users ------------------------------------------

if ! make_board_users; then
  echo "SKIP: the cases with two node users: $why_not"
else
  # A board directory of the group, setgid so that new files keep it.
  group_board() {
    new_board "$1"
    chgrp -R "$group" "$board"
    chmod 2775 "$board"
    chmod 664 "$board"/GAGWIRE.*
  }

  group_board lock-of-umask-022
  # Node A makes the lock file with umask 022; node B must still take it.
  (cd "$board" && as_user "$node_a" 022 "$gagwire" </dev/null >/dev/null 2>&1)
  [[ $(stat -c %a "$board/GAGWIRE.LCK") == 664 ]] ||
    fail "the lock file is made $(stat -c %a "$board/GAGWIRE.LCK")"
  for round in 1 2 3; do
    printf ' 1 \r\n' >"$board/GAGWIRE.CNT"
    for n in $(seq 1 20); do
      for user in "$node_a" "$node_b"; do
        (cd "$board" && as_user "$user" 022 "$gagwire" </dev/null 2>&1 | tr -d '\r' |
          grep -ao 'Joke [0-9]* begins' >"$work/shown.$user.$n") &
      done
    done
    wait
    expect_file GAGWIRE.CNT ' 41 \r\n'
    twice=$(cat "$work"/shown.* | sort | uniq -d)
    [[ -z $twice ]] || fail "round $round showed twice: $twice"
    rm -f "$work"/shown.*
  done

  group_board lock-0600-of-another-user
  touch "$board/GAGWIRE.LCK"
  chown "$node_a" "$board/GAGWIRE.LCK"
  chmod 600 "$board/GAGWIRE.LCK"
  out=$(cd "$board" && as_user "$node_b" 022 timeout 5 "$gagwire" </dev/null 2>"$work/stderr")
  status=$? said=$(cat "$work/stderr") report=$(printf '%s' "$out" | tr -d '\r' | grep -av '^ *$' | tail -n 1)
  expect_run 1 "Permission denied" "GAGWIRE.LCK: Permission denied (every node must be able to write it: chmod g+w GAGWIRE.LCK, or remove it)"
  expect_file GAGWIRE.CNT ' 1 \r\n'
  expect_file GAGWIRE.PCB 'old display\r\n'

  # A board directory that only node A may write: node B can make no lock
  # file there, and locks the counter instead, which is written in place.
  group_board directory-of-one-node
  chown "$node_a" "$board"
  chmod 755 "$board"
  chmod 666 "$board"/GAGWIRE.CNT "$board"/GAGWIRE.PCB
  for n in $(seq 1 20); do
    (cd "$board" && as_user "$node_b" 022 "$gagwire" </dev/null >/dev/null 2>&1) &
  done
  wait
  expect_file GAGWIRE.CNT ' 21 \r\n'
  [[ ! -e $board/GAGWIRE.LCK ]] || fail "node B made a lock file"

  group_board sticky-directory
  chmod 1777 "$board"
  chown "$node_a" "$board/GAGWIRE.CNT"
  chmod 666 "$board/GAGWIRE.CNT"
  out=$(cd "$board" && as_user "$node_b" 022 timeout 5 "$gagwire" </dev/null 2>"$work/stderr")
  status=$? said=$(cat "$work/stderr") report=$(printf '%s' "$out" | tr -d '\r' | grep -av '^ *$' | tail -n 1)
  expect_run 0 "" ""
  expect_file GAGWIRE.CNT ' 2 \r\n'
  [[ $(stat -c %U "$board/GAGWIRE.CNT") == "$node_a" ]] || fail "the counter changed hands"
  no_temporary_files
fi

if [[ $failures -ne 0 ]]; then
  echo "$failures failed"
  exit 1
fi
echo "all cases hold"
