#!/bin/bash
# Power cuts on a real ext4, on a loop device: a crash image of the disk
# (a copy of the device's backing file, taken while it is mounted) at
# several delays after runs and after an import, and at the end a shutdown
# of the file system with its journal flushed and nothing else written
# (EXT4_IOC_SHUTDOWN, as a power cut leaves it). Every board file on every
# image is one the programs wrote whole, and a file whose writer had
# finished is its last version: never empty, never NUL bytes, never
# missing. Root only.
#
# power_cut_test.sh GAGWIRE GAGWIRE-ADMIN
set -u
gagwire=$(realpath "$1")
admin=$(realpath "$2")

skip() {
  echo "SKIP: $*"
  exit 77
}
[[ $(id -u) -eq 0 ]] || skip "not root, so no loop device can be set up"
for tool in losetup mkfs.ext4 e2fsck mount python3; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

work=$(mktemp -d)
disk=$work/disk.img
mnt=$work/mnt
states=$work/states
mkdir -p "$mnt" "$states" "$work/image"
device=
cleanup() {
  umount "$work/image" 2>/dev/null
  umount "$mnt" 2>/dev/null
  [[ -n $device ]] && losetup -d "$device" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
truncate -s 64M "$disk"
mkfs.ext4 -q -F "$disk" || skip "mkfs.ext4 failed"
device=$(losetup -f --show "$disk" 2>/dev/null) || skip "no loop device is free"
mount "$device" "$mnt" || skip "the loop device cannot be mounted"
board=$mnt/board
mkdir "$board"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Each version of the board's files that the programs have written whole,
# kept apart: states/NAME.N. The last one is states/NAME.last.
versions=0
keep_versions() {
  versions=$((versions + 1))
  for name in GAGWIRE.CNT GAGWIRE.PCB GAGWIRE.DAT; do
    if [[ -e $board/$name ]]; then
      cp "$board/$name" "$states/$name.$versions"
      cp "$board/$name" "$states/$name.last"
    fi
  done
}

# Checks the board on a crash image at directory $1.
check_image() {
  local label=$1 root=$2
  for name in GAGWIRE.CNT GAGWIRE.PCB GAGWIRE.DAT; do
    local file=$root/board/$name
    if [[ ! -e $file ]]; then
      fail "$label: $name is missing"
      continue
    fi
    local whole=
    for version in "$states/$name".[0-9]*; do
      cmp -s "$file" "$version" && whole=$version
    done
    if [[ -z $whole ]]; then
      fail "$label: $name holds $(wc -c <"$file") bytes that were never written whole: $(od -c "$file" | head -2)"
    elif ! cmp -s "$file" "$states/$name.last"; then
      fail "$label: $name is an old version, though its writer had finished"
    fi
  done
}

# A crash image: the backing file as it is now, mounted on a device of
# its own after its journal is replayed.
crash_image() {
  local label=$1
  cp --sparse=always "$disk" "$work/copy.img"
  e2fsck -fy "$work/copy.img" >/dev/null 2>&1
  if mount -o loop "$work/copy.img" "$work/image" 2>/dev/null; then
    check_image "$label" "$work/image"
    umount "$work/image"
  else
    fail "$label: the crash image does not mount"
  fi
  rm -f "$work/copy.img"
}

cd "$board" || exit 1
printf ' 1 \r\n' >GAGWIRE.CNT
for n in 1 2 3 4 5 6; do printf 'Joke %s begins\r\nand ends\r\n' "$n"; done >GAGWIRE.DAT
printf 'JuM BoTaRi\r\n' >>GAGWIRE.DAT
printf 'old display\r\n' >GAGWIRE.PCB
sync -f .
keep_versions

for delay in 0 2 6; do
  for n in 1 2 3; do
    "$gagwire" </dev/null >/dev/null 2>&1 || fail "run $n before the cut after $delay s failed"
    keep_versions
  done
  sleep "$delay"
  crash_image "runs, then a cut after $delay s"
done

for delay in 0 6; do
  for n in 1 2 3 4 5 6 7 8; do printf 'Imported %s, %s\nits end\n\n' "$n" "$delay"; done >"$work/jokes.txt"
  "$admin" import -o GAGWIRE.DAT "$work/jokes.txt" >/dev/null 2>&1 || fail "the import failed"
  keep_versions
  sleep "$delay"
  crash_image "an import, then a cut after $delay s"
done

# The last cut on the file system itself: its journal is committed, and
# nothing written after it reaches the disk.
"$gagwire" </dev/null >/dev/null 2>&1 || fail "the last run failed"
keep_versions
cd /
python3 -c '
import fcntl, os, struct, sys
EXT4_IOC_SHUTDOWN = 0x8004587D
EXT4_GOING_FLAGS_LOGFLUSH = 1
fd = os.open(sys.argv[1], os.O_RDONLY)
fcntl.ioctl(fd, EXT4_IOC_SHUTDOWN, struct.pack("I", EXT4_GOING_FLAGS_LOGFLUSH))
' "$mnt" || fail "the file system could not be shut down"
umount "$mnt"
mount "$device" "$mnt" || fail "the file system does not mount after the shutdown"
check_image "a shutdown after the last run" "$mnt"

if [[ $failures -ne 0 ]]; then
  echo "$failures failed"
  exit 1
fi
echo "every file was whole and last on every image"
