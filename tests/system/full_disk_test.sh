#!/bin/bash
# The programs on a full ext4 of a loop device: no free inode, so that no
# new file can take a file's place, and no free block either. A run, a
# reset, an import and a shuffle each leave every board file as it was,
# byte for byte, or as the command wrote it whole, never cut or mixed; what
# they say about the list is true. Root only.
#
# full_disk_test.sh GAGWIRE GAGWIRE-ADMIN
set -u
gagwire=$(realpath "$1")
admin=$(realpath "$2")

skip() {
  echo "SKIP: $*"
  exit 77
}
[[ $(id -u) -eq 0 ]] || skip "not root, so no loop device can be set up"
for tool in losetup mkfs.ext4 mount; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

work=$(mktemp -d)
mnt=$work/mnt
mkdir -p "$mnt"
device=
cleanup() {
  umount "$mnt" 2>/dev/null
  [[ -n $device ]] && losetup -d "$device" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

failures=0
fail() {
  echo "FAIL: $case_name: $*"
  failures=$((failures + 1))
}

for n in $(seq 1 200); do printf 'Imported joke %s, told at some length\nand its end\n\n' "$n"; done \
  >"$work/jokes.txt"

# A fresh 4 MiB ext4 with a board of 50 jokes at $board, filled up to
# leave nothing of $1 (inodes, or blocks and inodes), case $2, with a lock
# file unless $3 is no-lock. The old files are kept in $work/old.
full_board() {
  case_name=$2
  umount "$mnt" 2>/dev/null
  [[ -n $device ]] && losetup -d "$device"
  device=
  rm -f "$work/disk.img"
  truncate -s 4M "$work/disk.img"
  # No blocks kept for root, who runs the programs here.
  mkfs.ext4 -q -F -m 0 -N 64 "$work/disk.img" || skip "mkfs.ext4 failed"
  device=$(losetup -f --show "$work/disk.img" 2>/dev/null) || skip "no loop device is free"
  mount "$device" "$mnt" || skip "the loop device cannot be mounted"
  board=$mnt/board
  mkdir "$board" "$mnt/fill"
  printf ' 7 \r\n' >"$board/GAGWIRE.CNT"
  # The joke shown is long, so that its display file takes more blocks
  # than the old one.
  local long
  long=$(printf 'x%.0s' $(seq 1 700))
  for n in $(seq 1 50); do
    if [[ $n -eq 7 ]]; then printf '%s\r\n%s\r\n' "$long" "$long"; else printf 'Joke %s begins\r\nand ends\r\n' "$n"; fi
  done >"$board/GAGWIRE.DAT"
  printf 'JuM BoTaRi\r\n' >>"$board/GAGWIRE.DAT"
  printf 'old display\r\n' >"$board/GAGWIRE.PCB"
  # A backup of an earlier import, which the next one replaces, and the
  # lock file of the runs before.
  printf 'Older\r\nlist\r\nJuM BoTaRi\r\n' >"$board/GAGWIRE.BAK"
  [[ ${3:-} == no-lock ]] || : >"$board/GAGWIRE.LCK"
  rm -rf "$work/old"
  mkdir "$work/old"
  cp "$board"/GAGWIRE.* "$work/old/"
  local n=0
  while touch "$mnt/fill/$n" 2>/dev/null; do n=$((n + 1)); done
  if [[ $1 == blocks ]]; then
    dd if=/dev/zero of="$mnt/fill/blocks" bs=1k 2>/dev/null
    # The last few blocks, in files of their own.
    while printf x 2>/dev/null >>"$mnt/fill/blocks"; do :; done 2>/dev/null
  fi
  sync -f "$mnt"
}

# Runs the rest of the line in the board; leaves $status and $said
# (standard output and standard error).
run_in_board() {
  (cd "$board" && timeout 20 "$@" </dev/null >"$work/said" 2>&1)
  status=$?
  said=$(tr -d '\r' <"$work/said" | grep -av '^ *$' | tail -n 4)
}

# Each board file is its old self or $2 exactly.
expect_old_or() { # NAME NEW-BYTES
  local now
  now=$(cat "$board/$1")
  [[ $now == "$(cat "$work/old/$1")" || $now == "$(printf "$2")" ]] ||
    fail "$1 holds $(wc -c <"$board/$1") bytes: $(head -c 60 "$board/$1" | od -c | head -2)"
}
expect_old() { cmp -s "$board/$1" "$work/old/$1" || fail "$1 changed: $(head -c 60 "$board/$1")"; }
no_temporary_files() {
  local left
  left=$(find "$board" -name '*.TMP')
  [[ -z $left ]] || fail "left $left"
}
# A display file is the old one or a whole new one: eleven lines.
expect_display() {
  cmp -s "$board/GAGWIRE.PCB" "$work/old/GAGWIRE.PCB" && return
  [[ $(tr -cd '\n' <"$board/GAGWIRE.PCB" | wc -c) -eq 11 ]] ||
    fail "GAGWIRE.PCB holds $(wc -c <"$board/GAGWIRE.PCB") bytes that are no display file"
}

for full in inodes blocks; do
  full_board "$full" "run, no free $full"
  run_in_board "$gagwire"
  expect_old_or GAGWIRE.CNT ' 8 \r\n'
  expect_display
  expect_old GAGWIRE.DAT
  no_temporary_files
  # Without inodes the files are written in place, with the room they
  # need; without blocks the run may find none.
  if [[ $status -eq 0 ]]; then
    expect_old_or GAGWIRE.CNT ' 8 \r\n'
    cmp -s "$board/GAGWIRE.CNT" "$work/old/GAGWIRE.CNT" && fail "the run ended 0 with the old counter"
  else
    [[ $full == blocks && $said == *"Disk full"* ]] || fail "the run ended $status: $said"
  fi

  # A board's first run, with no lock file, has none to take: it stops.
  full_board "$full" "first run, no free $full" no-lock
  run_in_board "$gagwire"
  [[ $status -eq 1 && $said == *"Too many files"* ]] || fail "the run ended $status: $said"
  for name in GAGWIRE.CNT GAGWIRE.PCB GAGWIRE.DAT; do expect_old $name; done

  full_board "$full" "reset, no free $full"
  run_in_board "$gagwire" /R
  expect_old_or GAGWIRE.CNT ' 1 \r\n'
  no_temporary_files

  for command in import shuffle; do
    full_board "$full" "$command, no free $full"
    if [[ $command == import ]]; then
      run_in_board "$admin" import "$work/jokes.txt"
    else
      run_in_board "$admin" shuffle --seed 1
    fi
    [[ $status -eq 1 ]] || fail "ended $status: $said"
    expect_old GAGWIRE.DAT
    expect_old GAGWIRE.CNT
    expect_old_or GAGWIRE.BAK "$(sed 's/\r/\\r/g; s/$/\\n/' "$work/old/GAGWIRE.DAT" | tr -d '\n')"
    no_temporary_files
    if [[ $said == *"also in GAGWIRE.BAK"* ]]; then
      cmp -s "$board/GAGWIRE.BAK" "$work/old/GAGWIRE.DAT" || fail "says the old list is in GAGWIRE.BAK: $said"
    fi
  done
done

if [[ $failures -ne 0 ]]; then
  echo "$failures failed"
  exit 1
fi
echo "every old file held on the full disks"
