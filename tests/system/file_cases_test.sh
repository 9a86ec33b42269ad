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
# A FIFO's holder lets go when $work/release appears or the test is gone.
trap 'touch "$work/release"; wait; rm -rf "$work"; remove_board_users' EXIT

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

# Runs the rest of the line in $board, standard input empty; leaves
# $status, $report (the last line of the screen) and $said (standard
# error).
run_there() {
  local out
  out=$(cd "$board" && "$@" </dev/null 2>"$work/stderr")
  status=$?
  said=$(cat "$work/stderr")
  report=$(printf '%s' "$out" | tr -d '\r' | grep -av '^ *$' | tail -n 1)
}

# The same, for at most 5 seconds.
run_in_board() {
  run_there timeout 5 "$@"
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
expect_run 1 "" "GAGWIRE.LCK: Is a directory (remove it, and the next run makes a new one)"
[[ $(head -c 9 "$board/GAGWIRE.DAT") == "Joke 1 be" ]] || fail "the list changed"

new_board fifo-display
rm "$board/GAGWIRE.PCB"
mkfifo "$board/GAGWIRE.PCB"
run_in_board "$gagwire"
expect_run 1 "Path/File access error" "GAGWIRE.PCB: Not a regular file"
[[ -p $board/GAGWIRE.PCB ]] || fail "the FIFO is gone"
no_temporary_files

new_board fifo-counter
rm "$board/GAGWIRE.CNT"
mkfifo "$board/GAGWIRE.CNT"
# Refused at once, read or written, whether anyone holds it open or not.
run_in_board "$gagwire"
expect_run 1 "Path/File access error" "GAGWIRE.CNT: Not a regular file"
[[ -p $board/GAGWIRE.CNT ]] || fail "the FIFO is gone"
run_in_board "$gagwire" /R
expect_run 1 "Path/File access error" "GAGWIRE.CNT: Not a regular file"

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
# meets it. A display file with a second hard link is written in place, and
# keeps its old bytes all the same.
for blocks in 0 1 1-linked; do
  new_board "file-size-limit-$blocks"
  [[ $blocks == *linked ]] && ln "$board/GAGWIRE.PCB" "$work/second-name-$blocks"
  # A display file larger than one block of 1024 bytes.
  printf '%s\r\n%s\r\nJuM BoTaRi\r\n' "$(printf 'x%.0s' $(seq 1 700))" \
    "$(printf 'y%.0s' $(seq 1 700))" >"$board/GAGWIRE.DAT"
  # Standard error goes through the pipe too: a file would meet the limit.
  out=$(cd "$board" && timeout 5 bash -c "ulimit -f ${blocks%-linked}; exec '$gagwire' 2>&1" </dev/null)
  status=$? said=$out report=$(printf '%s' "$out" | tr -d '\r' | grep -a 'in module')
  expect_run 1 "Disk full" "File too large (it would grow past the file size limit"
  [[ $blocks == 0 ]] && expect_file GAGWIRE.CNT ' 1 \r\n'
  [[ $blocks == 1* ]] && expect_file GAGWIRE.CNT ' 2 \r\n'
  expect_file GAGWIRE.PCB 'old display\r\n'
  no_temporary_files
done

# --- Cases with two node users ------------------------------------------

if ! make_board_users; then
  echo "SKIP: the cases with two node users: $why_not"
else
  # A board directory of the group, setgid so that new files keep it.
  # Ten rounds of runs by the three node users at once; the joke each run
  # showed, if any, is in $work/shown.*.
  node_runs_at_once() {
    local n user
    for n in $(seq 1 10); do
      for user in "$node_a" "$node_b" "$node_c"; do
        (cd "$board" && as_user "$user" 002 "$gagwire" </dev/null 2>&1 | tr -d '\r' |
          grep -ao 'Joke [0-9]* begins' >"$work/shown.$user.$n") &
      done
    done
    wait
  }

  group_board() {
    new_board "$1"
    chgrp -R "$group" "$board"
    chmod 2775 "$board"
    chmod 664 "$board"/GAGWIRE.*
  }

  group_board lock-of-umask-022
  # Node A makes the lock file and the display file with umask 022; node B
  # must still take the one and replace the other.
  rm "$board/GAGWIRE.PCB"
  (cd "$board" && as_user "$node_a" 022 "$gagwire" </dev/null >/dev/null 2>&1)
  for name in GAGWIRE.LCK GAGWIRE.PCB; do
    [[ $(stat -c %a "$board/$name") == 664 ]] || fail "$name is made $(stat -c %a "$board/$name")"
  done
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
  run_there as_user "$node_b" 022 timeout 5 "$gagwire"
  expect_run 1 "Permission denied" "GAGWIRE.LCK: Permission denied (every node must be able to read and write it: chmod g+rw GAGWIRE.LCK as its owner, or remove it)"
  expect_file GAGWIRE.CNT ' 1 \r\n'
  expect_file GAGWIRE.PCB 'old display\r\n'

  # A board directory that only node A may write: node B can make no lock
  # file there, and no other file stands in for it; once the sysop has made
  # the lock file, node B's runs take their turns, written in place.
  group_board directory-of-one-node
  chown "$node_a" "$board"
  chmod 755 "$board"
  chmod 666 "$board"/GAGWIRE.CNT "$board"/GAGWIRE.PCB
  run_there as_user "$node_b" 022 timeout 5 "$gagwire"
  expect_run 1 "Path/File access error" "GAGWIRE.LCK: Permission denied (no run may make it in this directory: make it once"
  expect_file GAGWIRE.CNT ' 1 \r\n'
  [[ ! -e $board/GAGWIRE.LCK ]] || fail "node B made a lock file"
  install -m 664 -g "$group" /dev/null "$board/GAGWIRE.LCK"
  for n in $(seq 1 20); do
    (cd "$board" && as_user "$node_b" 022 "$gagwire" </dev/null >/dev/null 2>&1) &
  done
  wait
  expect_file GAGWIRE.CNT ' 21 \r\n'

  # Every run takes the one lock, or stops: a link planted as the lock
  # file by a node user, to a file of their own or to the counter, lets no
  # run go on beside another. Three node users' runs at once.
  for target in /proc/self/comm GAGWIRE.CNT; do
    group_board "lock-link-to-${target//\//-}"
    ln -s "$target" "$board/GAGWIRE.LCK"
    node_runs_at_once
    expect_file GAGWIRE.CNT ' 1 \r\n'
    [[ -z $(cat "$work"/shown.*) ]] || fail "runs went on: $(cat "$work"/shown.* | sort | uniq -c | head -3)"
    rm -f "$work"/shown.*
    run_there as_user "$node_a" 002 timeout 5 "$gagwire"
    expect_run 1 "Permission denied" "GAGWIRE.LCK: Too many levels of symbolic links (remove it, and the next run makes a new one)"
    # The mend: the link removed, the runs take their turns.
    rm "$board/GAGWIRE.LCK"
    node_runs_at_once
    expect_file GAGWIRE.CNT ' 31 \r\n'
    [[ $(cat "$work"/shown.* | sort | uniq | wc -l) -eq 30 ]] ||
      fail "not every joke in its turn: $(cat "$work"/shown.* | sort | uniq -d | head -3)"
    rm -f "$work"/shown.*
  done

  # A lock file with a second name, a hard link another user made to a
  # file of theirs, is no lock every run takes.
  group_board lock-hard-link
  install -m 666 -o "$node_a" -g "$group" /dev/null "$board/theirs"
  ln "$board/theirs" "$board/GAGWIRE.LCK"
  run_there as_user "$node_b" 022 timeout 5 "$gagwire"
  expect_run 1 "Permission denied" "GAGWIRE.LCK: Too many links (remove it, and the next run makes a new one)"
  expect_file GAGWIRE.CNT ' 1 \r\n'

  # The first runs of several node users at once, on boards without a
  # lock file: each makes it or waits for the one that does, never refused.
  for n in $(seq 1 30); do
    group_board "first-runs-$n"
    rm -f "$board/GAGWIRE.PCB"
    for user in "$node_a" "$node_b" "$node_c"; do
      (cd "$board" && as_user "$user" 077 "$gagwire" </dev/null >/dev/null 2>"$work/stderr.$n.$user") &
    done
  done
  wait
  for n in $(seq 1 30); do
    case_name=first-runs-$n board=$work/first-runs-$n
    expect_file GAGWIRE.CNT ' 4 \r\n'
    [[ $(stat -c '%a %G' "$board/GAGWIRE.LCK") == "664 $group" ]] ||
      fail "the lock file is made $(stat -c '%a %G' "$board/GAGWIRE.LCK")"
  done
  said=$(cat "$work"/stderr.*)
  [[ -z $said ]] || fail "the first runs said: $(printf '%s' "$said" | sort | uniq -c | head -3)"
  rm -f "$work"/stderr.*

  # Without a counter the lock file takes the directory's group, and read
  # and write for each class that may write the directory.
  group_board lock-without-counter
  rm "$board/GAGWIRE.CNT"
  (cd "$board" && as_user "$node_a" 077 "$gagwire" /R </dev/null >/dev/null 2>&1)
  for name in GAGWIRE.LCK GAGWIRE.CNT; do
    [[ $(stat -c '%a %G' "$board/$name") == "660 $group" ]] ||
      fail "$name is made $(stat -c '%a %G' "$board/$name")"
  done

  # A FIFO at each name of the board that another node user holds open,
  # never writing to it nor reading it, as a full pipe: no run waits for
  # them, every run ends within the lock's wait and says what stands there.
  for name in GAGWIRE.DAT GAGWIRE.CNT GAGWIRE.LCK GAGWIRE.PCB GAGWIRE.BAK; do
    group_board "fifo-held-$name"
    rm -f "$board/$name"
    mkfifo -m 666 "$board/$name"
    chown "$node_a" "$board/$name"
    as_user "$node_a" 022 python3 -c '
import os, sys, time
test, release = int(sys.argv[2]), sys.argv[3]
fd = os.open(sys.argv[1], os.O_RDWR | os.O_NONBLOCK)
try:
    while True:
        os.write(fd, b"x" * 4096)
except BlockingIOError:
    pass
print("held", flush=True)
def alive(pid):
    try:
        os.kill(pid, 0)
        return True
    except ProcessLookupError:
        return False
    except PermissionError:
        return True
while alive(test) and not os.path.exists(release):
    time.sleep(0.05)
' "$board/$name" $$ "$work/release" >"$work/held" &
    holder=$!
    for _ in $(seq 1 500); do [[ -s $work/held ]] && break; sleep 0.01; done
    [[ -s $work/held ]] || fail "the FIFO was never held"
    chown "$node_b" "$board"/GAGWIRE.*
    chown "$node_a" "$board/$name"
    printf 'New one\nits end\n' >"$work/jokes.txt"
    # Each command with the names it opens.
    for command in "$gagwire:DAT CNT LCK PCB" "$gagwire /R:CNT LCK" \
      "$admin import $work/jokes.txt:DAT BAK LCK"; do
      # shellcheck disable=SC2086
      out=$(cd "$board" && as_user "$node_b" 022 timeout 10 ${command%%:*} </dev/null 2>"$work/stderr")
      status=$?
      [[ $status -ne 124 ]] || fail "${command%%:*} waited for the FIFO"
      [[ " ${command#*:} " == *" ${name#GAGWIRE.} "* ]] || continue
      [[ $status -eq 1 ]] || fail "${command%%:*} ended $status"
      grep -q "$name: Not a regular file" "$work/stderr" ||
        fail "${command%%:*} said $(cat "$work/stderr")"
    done
    [[ -p $board/$name ]] || fail "the FIFO is gone"
    touch "$work/release"
    wait "$holder"
    rm "$work/release" "$work/held"
  done

  # Links that another node user planted at the board's names, to files
  # of root's and of a third node user's: runs of root and of a node user
  # write none of them, nor change their owner or mode, in a group
  # directory and in a sticky one; the sysop's own link is followed.
  printf 'root secret\n' >"$work/root-victim"
  chmod 600 "$work/root-victim"
  printf 'their own\n' >"$work/node-victim"
  chown "$node_c" "$work/node-victim"
  chmod 644 "$work/node-victim"
  victims() { stat -c '%U %a %s' "$work/root-victim" "$work/node-victim"; md5sum "$work"/*-victim; }
  before=$(victims)
  for mode in 2775 1777; do
    for name in GAGWIRE.PCB GAGWIRE.CNT GAGWIRE.BAK GAGWIRE.DAT; do
      for victim in root-victim node-victim; do
        for runner in root "$node_b"; do
          group_board "planted-$mode-$name-$victim-$runner"
          chmod "$mode" "$board"
          chmod 666 "$board"/GAGWIRE.*
          rm -f "$board/$name"
          as_user "$node_a" 022 ln -s "$work/$victim" "$board/$name"
          printf 'New one\nits end\n' >"$work/jokes.txt"
          for command in "$gagwire" "$gagwire /R" "$admin import $work/jokes.txt"; do
            # shellcheck disable=SC2086
            if [[ $runner == root ]]; then
              out=$(cd "$board" && timeout 10 $command </dev/null 2>"$work/stderr")
            else
              out=$(cd "$board" && as_user "$runner" 022 timeout 10 $command </dev/null 2>"$work/stderr")
            fi
          done
          [[ -L $board/$name ]] || fail "the link is gone"
          [[ $(victims) == "$before" ]] || fail "a victim changed: $(victims)"
        done
      done
    done
  done
  group_board "sysop-link"
  mkdir "$board/display"
  chmod 2775 "$board/display"
  rm "$board/GAGWIRE.PCB"
  ln -s display/GAGWIRE.PCB "$board/GAGWIRE.PCB"
  run_there as_user "$node_b" 022 timeout 5 "$gagwire"
  expect_run 0 "" ""
  grep -aq 'Joke 1 begins' "$board/display/GAGWIRE.PCB" || fail "the display folder has no display file"
  [[ -L $board/GAGWIRE.PCB ]] || fail "the sysop's link is gone"

  # The joke list is replaced whole or not at all: a node user who cannot
  # give a new list the old one's owner leaves the list as it was, and says
  # so truly.
  group_board import-of-another-owners-list
  cp "$board/GAGWIRE.DAT" "$work/old-list"
  printf 'New one\nits end\n' >"$work/jokes.txt"
  said=$(cd "$board" && as_user "$node_b" 002 timeout 5 "$admin" import "$work/jokes.txt" 2>&1 </dev/null)
  status=$?
  [[ $status -eq 1 ]] || fail "the import ended $status"
  [[ $said == *"GAGWIRE.DAT: Operation not permitted (no new file can take its place, so it is left as it was:"* ]] ||
    fail "the import said: $said"
  cmp -s "$board/GAGWIRE.DAT" "$work/old-list" || fail "the list changed"
  if [[ $said == *"also in GAGWIRE.BAK"* ]]; then
    cmp -s "$board/GAGWIRE.BAK" "$work/old-list" || fail "GAGWIRE.BAK is not the old list"
  fi
  no_temporary_files

  # Root without the right to pass over a sticky directory's rule (no
  # CAP_FOWNER) may give a new file the old one's owner but not rename it
  # over the file: the counter is written in place, the list left alone.
  if setpriv --inh-caps=-fowner --bounding-set=-fowner true 2>/dev/null; then
    group_board sticky-rename-refused
    chmod 1777 "$board"
    chown "$node_c" "$board"
    chown "$node_a" "$board"/GAGWIRE.CNT "$board"/GAGWIRE.DAT
    cp "$board/GAGWIRE.DAT" "$work/old-list"
    inode=$(stat -c %i "$board/GAGWIRE.CNT")
    (cd "$board" && setpriv --inh-caps=-fowner --bounding-set=-fowner "$gagwire" </dev/null >/dev/null 2>&1)
    expect_file GAGWIRE.CNT ' 2 \r\n'
    [[ $(stat -c '%i %U' "$board/GAGWIRE.CNT") == "$inode $node_a" ]] || fail "the counter was replaced"
    said=$(cd "$board" && setpriv --inh-caps=-fowner --bounding-set=-fowner "$admin" import "$work/jokes.txt" 2>&1 </dev/null)
    [[ $said == *"GAGWIRE.DAT: Operation not permitted"* ]] || fail "the import said: $said"
    cmp -s "$board/GAGWIRE.DAT" "$work/old-list" || fail "the list changed"
    no_temporary_files
  else
    echo "SKIP: sticky-rename-refused: setpriv cannot drop CAP_FOWNER here"
  fi

  # On a local disk a run mark that a node user sets on the lock file, or
  # on the counter, changes nothing: the runs go on at once.
  if command -v setfattr >/dev/null; then
    group_board marks-set-by-a-node-user
    (cd "$board" && as_user "$node_a" 002 "$gagwire" </dev/null >/dev/null 2>&1)
    if as_user "$node_a" 002 setfattr -n user.gagwire.run -v 999999 "$board/GAGWIRE.LCK" 2>/dev/null &&
      as_user "$node_a" 002 setfattr -n user.gagwire.run -v 1 "$board/GAGWIRE.CNT" 2>/dev/null; then
      for n in 1 2 3; do
        run_there as_user "$node_b" 002 timeout 20 "$gagwire"
        expect_run 0 "" ""
      done
      expect_file GAGWIRE.CNT ' 5 \r\n'
    else
      echo "SKIP: marks-set-by-a-node-user: no user attributes here"
    fi
  fi

  group_board sticky-directory
  chmod 1777 "$board"
  chown "$node_a" "$board/GAGWIRE.CNT"
  chmod 666 "$board/GAGWIRE.CNT"
  run_there as_user "$node_b" 022 timeout 5 "$gagwire"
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
