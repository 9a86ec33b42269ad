#!/bin/bash
# Another node user who may write the board directory flips GAGWIRE.PCB
# between a link to a victim file and a file of their own while the board's
# sysop runs gagwire 200 times: the victim keeps its owner and mode, holds
# its own bytes or the display file that the link made it, and nothing
# outside the board directory gains a file. With fs.protected_symlinks on
# and a sticky world-writable directory, the victim is never written.
# Root only: it needs a second user.
#
# link_race_test.sh GAGWIRE GAGWIRE-ADMIN
set -u
gagwire=$(realpath "$1")
here=$(dirname "$0")
# shellcheck source=tests/system/board_users.sh
. "$here/board_users.sh"

work=$(mktemp -d)
chmod 755 "$work"
saved_protection=$(sysctl -n fs.protected_symlinks 2>/dev/null)
flipper=
# The other user's flipping stops first, so that the users can go.
restore() {
  if [[ -n $flipper ]]; then
    touch "$work/stop"
    wait "$flipper"
  fi
  [[ -n $saved_protection ]] && sysctl -q -w fs.protected_symlinks="$saved_protection"
  rm -rf "$work"
  remove_board_users
}
trap restore EXIT
if ! make_board_users; then
  echo "SKIP: $why_not"
  exit 77
fi
failures=0
fail() {
  echo "FAIL: $case_name: $*"
  failures=$((failures + 1))
}

# race CASE RUNNER BOARD-MODE: the runner's victim lives in a directory
# only the runner may enter.
race() {
  case_name=$1
  local runner=$2 mode=$3
  local board=$work/$case_name/board private=$work/$case_name/private
  mkdir -p "$board" "$private"
  printf ' 1 \r\n' >"$board/GAGWIRE.CNT"
  printf 'First\r\nPunch\r\nJuM BoTaRi\r\n' >"$board/GAGWIRE.DAT"
  printf 'secret\n' >"$private/victim"
  chmod 600 "$private/victim"
  chmod 700 "$private"
  chgrp -R "$group" "$board"
  chmod "$mode" "$board"
  chmod 666 "$board"/GAGWIRE.*
  if [[ $runner != root ]]; then
    chown -R "$runner" "$private" "$board"/GAGWIRE.*
  fi
  # The other user's own display file to start with, which they may
  # replace in a sticky directory too.
  printf 'mine\n' >"$board/GAGWIRE.PCB"
  chown "$node_a" "$board/GAGWIRE.PCB"
  local before
  before=$(stat -c '%U %a' "$private/victim")

  # The other user's flipping, by rename so that the name is never
  # missing, as fast as it goes, until the runs are over.
  (cd "$board" && as_user "$node_a" 000 python3 -c '
import os, sys
victim, stop, test = sys.argv[1], sys.argv[2], int(sys.argv[3])
def alive(pid):
    try:
        os.kill(pid, 0)
        return True
    except ProcessLookupError:
        return False
    except PermissionError:
        return True
while not os.path.exists(stop) and alive(test):
    try:
        os.symlink(victim, "link")
        os.rename("link", "GAGWIRE.PCB")
        with open("file", "w") as mine:
            mine.write("mine\n")
        os.rename("file", "GAGWIRE.PCB")
    except OSError:
        pass
    for left in ("link", "file"):
        if os.path.lexists(left):
            os.unlink(left)
' "$private/victim" "$work/stop" $$) &
  flipper=$!
  for _ in $(seq 1 200); do
    if [[ $runner == root ]]; then
      (cd "$board" && "$gagwire" </dev/null >/dev/null 2>&1)
    else
      (cd "$board" && as_user "$runner" 022 "$gagwire" </dev/null >/dev/null 2>&1)
    fi
  done
  touch "$work/stop"
  wait "$flipper"
  flipper=
  rm "$work/stop"

  [[ $(stat -c '%U %a' "$private/victim") == "$before" ]] ||
    fail "the victim went from $before to $(stat -c '%U %a' "$private/victim")"
  local bytes
  bytes=$(cat "$private/victim")
  if [[ $bytes != secret ]]; then
    [[ -n ${4:-} ]] && fail "the victim was written through the link"
    [[ $bytes == *"@X07"* ]] || fail "the victim holds '$bytes'"
  fi
  local extra
  extra=$(find "$private" -mindepth 1 ! -name victim)
  [[ -z $extra ]] || fail "the victim's directory gained $extra"
}

race root-group-board root 2775
race user-group-board "$node_b" 2775
if [[ -n $saved_protection ]] && sysctl -q -w fs.protected_symlinks=1; then
  race root-sticky-board root 1777 never-written
else
  echo "SKIP: fs.protected_symlinks cannot be set here"
fi

if [[ $failures -ne 0 ]]; then
  echo "$failures failed"
  exit 1
fi
echo "the victims held"
