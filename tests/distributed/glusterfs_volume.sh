# shellcheck shell=bash
# A GlusterFS volume on this machine with two FUSE mounts of it, each mount
# standing for one machine of a board: set up and taken down again. Sourced
# by the GlusterFS test and its benchmark, not run.
#
# After gluster_up: $gluster_mounts holds the two mount points and
# $gluster_brick the volume's brick directory. gluster_down takes down
# whatever gluster_up set up, and only that; callers run it from an EXIT
# trap so that a failure leaves nothing behind.

# The brick's host must be a name, not 127.0.0.1 itself, and one that
# resolves to this machine; it is added to /etc/hosts for the test.
gluster_host=gagwire-brick.test
gluster_hosts_line="127.0.0.1 $gluster_host # gagwire glusterfs test"

# Prints "SKIP: reason" and returns 1 where a volume cannot be had here.
gluster_missing() {
  local tool
  if [ "$(id -u)" != 0 ]; then
    echo "SKIP: the GlusterFS test mounts a volume and needs root"
    return 1
  fi
  if [ ! -c /dev/fuse ]; then
    echo "SKIP: no /dev/fuse for the GlusterFS client"
    return 1
  fi
  for tool in glusterd gluster mount.glusterfs; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is missing (apt-get install glusterfs-server glusterfs-client)"
      return 1
    fi
  done
}

# gluster_up WORKDIR: glusterd (started here unless one runs already), a
# volume of one brick under WORKDIR, and two mounts of it.
gluster_up() {
  local work=$1 i
  gluster_work=$work
  gluster_volume=gagwire$$
  gluster_brick=$work/brick
  gluster_mounts=("$work/machine1" "$work/machine2")
  mkdir -p "$gluster_brick" "${gluster_mounts[@]}"
  if ! grep -qxF "$gluster_hosts_line" /etc/hosts; then
    echo "$gluster_hosts_line" >>/etc/hosts
    gluster_added_host=1
  fi
  if ! gluster --mode=script pool list >/dev/null 2>&1; then
    # No service manager here: the daemon is started directly.
    glusterd --pid-file="$work/glusterd.pid" --log-file="$work/glusterd.log"
    gluster_started_daemon=1
    for ((i = 0; i < 50; i++)); do
      gluster --mode=script pool list >/dev/null 2>&1 && break
      sleep 0.2
    done
  fi
  # "force": the brick lies on the root partition, which gluster refuses
  # without it.
  gluster --mode=script volume create "$gluster_volume" "$gluster_host:$gluster_brick" force
  gluster_created_volume=1
  gluster --mode=script volume start "$gluster_volume"
  for i in 0 1; do
    mount -t glusterfs "$gluster_host:/$gluster_volume" "${gluster_mounts[$i]}"
    gluster_mounted+=("${gluster_mounts[$i]}")
  done
}

# gluster_set OPTION VALUE...: sets the volume's options, or with "reset"
# as the value puts one back to its default; gives the clients time to take
# the new settings.
gluster_set() {
  while (($# >= 2)); do
    if [ "$2" = reset ]; then
      gluster --mode=script volume reset "$gluster_volume" "$1" >/dev/null
    else
      gluster --mode=script volume set "$gluster_volume" "$1" "$2" >/dev/null
    fi
    shift 2
  done
  sleep 2
}

gluster_down() {
  local mount
  for mount in "${gluster_mounted[@]}"; do
    umount "$mount" 2>/dev/null || umount -l "$mount" 2>/dev/null || true
  done
  gluster_mounted=()
  if [ -n "${gluster_created_volume:-}" ]; then
    gluster --mode=script volume stop "$gluster_volume" force >/dev/null 2>&1 || true
    gluster --mode=script volume delete "$gluster_volume" >/dev/null 2>&1 || true
    gluster_created_volume=
  fi
  if [ -n "${gluster_started_daemon:-}" ] && [ -f "$gluster_work/glusterd.pid" ]; then
    kill "$(cat "$gluster_work/glusterd.pid")" 2>/dev/null || true
    gluster_started_daemon=
  fi
  if [ -n "${gluster_added_host:-}" ]; then
    # Only the line added here goes; /etc/hosts may be a bind mount, so it
    # is rewritten in place, not replaced.
    local kept
    kept=$(grep -vxF "$gluster_hosts_line" /etc/hosts)
    printf '%s\n' "$kept" >/etc/hosts
    gluster_added_host=
  fi
}
