#!/usr/bin/env bash
# Several machines of one board sharing its directory on GlusterFS: one
# volume on this machine, mounted twice with the FUSE client, each mount
# standing for one machine. Nodes run the program through both mounts at
# once, 250 runs in all, while the board reads the display file and the
# counter through both.
#
# The runs must be exact, with the volume's defaults and with the settings
# the README gives (performance.stat-prefetch and performance.open-behind
# off): every run ends with status 0, each joke is shown in its turn, the
# counter is right on both mounts and on the brick, no read sees a file
# that is not whole, and no .TMP is left. The defaults let a machine read a
# replaced counter from its cache for a second or so; the runs tell that
# from the counter's run mark and wait for the new one.
#
# Prints "SKIP: reason" and succeeds where FUSE, root or the packages are
# missing. Everything set up here is taken down again, also on a failure.
#
# Usage: tests/distributed/glusterfs_test.sh [GAGWIRE_BINARY]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/distributed/glusterfs_volume.sh
. "$here/glusterfs_volume.sh"
binary=$(realpath "${1:-$here/../../build/gagwire}")

gluster_missing || exit 0
# The brick needs a file system with extended attributes: not /tmp, which
# may be a tmpfs.
work=$(mktemp -d /var/tmp/gagwire-glusterfs.XXXXXX)
trap 'gluster_down; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM
gluster_up "$work"

# One round of the stress, bounded in time.
stress() {
  timeout 300 python3 "$here/nodes_stress.py" "$binary" --dir "${gluster_mounts[0]}" \
    --dir "${gluster_mounts[1]}" --brick "$gluster_brick" --loops 5 --runs 25 --jokes 50 \
    --readers "$@"
}

# The host's own file system on the volume: its run marks go with each
# file written, replaced or in place.
unit_tests=$(dirname "$binary")/tests/gagwire_tests
if [[ -x $unit_tests ]]; then
  echo "== the file system's cases on a shared directory"
  GAGWIRE_SHARED_DIRECTORY=${gluster_mounts[0]} "$unit_tests" \
    --gtest_filter='PosixSharedDirectoryTest.*' --gtest_brief=1
fi
echo "== GlusterFS $(glusterfs --version | awk 'NR == 1 { print $2 }'), the volume's defaults"
stress --exact
echo "== performance.stat-prefetch off, performance.open-behind off"
gluster_set performance.stat-prefetch off performance.open-behind off
for round in 1 2; do
  echo "-- round $round"
  stress --exact
done
echo "PASS: runs through two mounts of one GlusterFS volume"
