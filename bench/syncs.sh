#!/bin/bash
# What making the board's files durable costs: a normal run on a tmpfs
# (where a sync costs nothing) against /bin/true, and a run on an ext4 of
# a loop device (root only), where each file written is synced before it
# replaces the old one and its directory after. A second program, a build
# from before the syncs say, is timed beside the first on both.
#
# Usage: bench/syncs.sh [GAGWIRE_BINARY [OTHER_GAGWIRE]]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/common.sh
. "$here/common.sh"
require hyperfine
binaries=("$(gagwire_binary "${1:-}")")
[ -n "${2:-}" ] && binaries+=("$(gagwire_binary "$2")")

scratch=$(mktemp -d)
device=
cleanup() {
  [ -n "$device" ] && { umount "$scratch/ext4" 2>/dev/null; losetup -d "$device"; }
  rm -rf "$scratch"
}
trap cleanup EXIT

# time_board DIR LABEL: hyperfine on a board in DIR, each binary and
# /bin/true; prints the medians.
time_board() {
  local dir=$1 label=$2
  cp "$here/../examples/GAGWIRE.DAT" "$dir/"
  printf ' 3 \r\n' >"$dir/counter.start"
  local commands=() index=0
  for binary in "${binaries[@]}"; do
    index=$((index + 1))
    commands+=(--prepare "cp $dir/counter.start $dir/GAGWIRE.CNT" -n "gagwire$index" "$binary")
  done
  commands+=(--prepare true -n true /bin/true)
  (cd "$dir" && hyperfine -N --warmup 10 --min-runs 200 --output "$scratch/stdout.txt" \
    --export-csv "$scratch/$label.csv" "${commands[@]}" >"$scratch/hyperfine.log" 2>&1) ||
    { cat "$scratch/hyperfine.log"; exit 1; }
  local csv=$scratch/$label.csv true_s run_s
  true_s=$(median_of "$csv" true)
  echo "normal run on $label, standard output to a file (median):"
  printf '  %-12s %s\n' "/bin/true" "$(milliseconds "$true_s")"
  index=0
  for binary in "${binaries[@]}"; do
    index=$((index + 1))
    run_s=$(median_of "$csv" "gagwire$index")
    printf '  %-12s %s   (%s)\n' "gagwire$index" "$(milliseconds "$run_s")" "$binary"
    echo "  gagwire$index / true = $(ratio "$run_s" "$true_s")$([ "$label" = tmpfs ] &&
      echo " (target at most 2: $(verdict "$(ratio "$run_s" "$true_s")" 2))")"
  done
}

mkdir "$scratch/tmpfs" "$scratch/ext4"
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs tmpfs "$scratch/tmpfs" 2>/dev/null; then
  time_board "$scratch/tmpfs" tmpfs
  umount "$scratch/tmpfs"
elif [ -d /dev/shm ] && [ -w /dev/shm ]; then
  shm=$(mktemp -d /dev/shm/gagwire.XXXXXX)
  time_board "$shm" tmpfs
  rm -rf "$shm"
fi

if [ "$(id -u)" -ne 0 ] || ! command -v mkfs.ext4 >/dev/null || ! command -v losetup >/dev/null; then
  echo "ext4: not measured (needs root, mkfs.ext4 and losetup)"
  exit 0
fi
truncate -s 64M "$scratch/disk.img"
mkfs.ext4 -q -F "$scratch/disk.img"
device=$(losetup -f --show "$scratch/disk.img")
mount "$device" "$scratch/ext4"
time_board "$scratch/ext4" "ext4 on a loop device"
