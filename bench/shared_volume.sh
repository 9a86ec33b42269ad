#!/bin/bash
# Runs per second on a board directory shared between machines: through one
# mount of a GlusterFS volume on this machine, through two mounts of it at
# once (each standing for a machine), and on a local directory, with the
# volume's settings that the README gives and with its defaults. Ten loops
# of runs at once in each case, no readers. Needs root, /dev/fuse and the
# packages glusterfs-server and glusterfs-client; everything it sets up is
# taken down again.
#
# Usage: bench/shared_volume.sh [GAGWIRE_BINARY [RUNS_PER_LOOP]]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/common.sh
. "$here/common.sh"
# shellcheck source=tests/distributed/glusterfs_volume.sh
. "$here/../tests/distributed/glusterfs_volume.sh"
binary=$(gagwire_binary "${1:-}")
runs=${2:-25}
stress="$here/../tests/distributed/nodes_stress.py"

gluster_missing || exit 2
work=$(mktemp -d /var/tmp/gagwire-bench.XXXXXX)
trap 'gluster_down; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM
mkdir "$work/local"
gluster_up "$work" >/dev/null

# rate DIR...: the runs per second of 10 loops spread over the views DIR.
rate() {
  local loops=$((10 / $#)) dirs=() dir
  for dir in "$@"; do dirs+=(--dir "$dir"); done
  timeout 600 python3 "$stress" "$binary" "${dirs[@]}" --loops "$loops" --runs "$runs" |
    awk 'NR == 1 { print $(NF - 1) }'
}

echo "runs per second, 10 loops of $runs runs at once ($(processor_summary)):"
local_rate=$(rate "$work/local")
echo "  local directory:                     $local_rate"
for settings in "the README's settings" "the volume's defaults"; do
  if [ "$settings" = "the README's settings" ]; then
    gluster_set performance.stat-prefetch off performance.open-behind off
  else
    gluster_set performance.stat-prefetch reset performance.open-behind reset
  fi
  one=$(rate "${gluster_mounts[0]}")
  two=$(rate "${gluster_mounts[@]}")
  echo "  GlusterFS with $settings, one mount:  $one ($(ratio "$one" "$local_rate") of local)"
  echo "  GlusterFS with $settings, two mounts: $two ($(ratio "$two" "$local_rate") of local)"
done
