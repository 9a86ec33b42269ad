# shellcheck shell=bash disable=SC2034
# Shared by the tests that run the programs as node users of a board: two
# throwaway users in a throwaway group. Source it; it defines $group,
# $node_a, $node_b, $node_c and as_user. The test removes the users with
# remove_board_users in its own trap on EXIT, which an interruption
# reaches too (make_board_users makes INT, TERM and HUP end the test).

group=gwt$$g
node_a=gwt$$a
node_b=gwt$$b
node_c=gwt$$c

# Makes the users, or says why it cannot and returns 1.
make_board_users() {
  if [[ $(id -u) -ne 0 ]]; then
    why_not="not root, so there are no other users to run as"
    return 1
  fi
  for tool in useradd groupadd setpriv python3; do
    if ! command -v "$tool" >/dev/null; then
      why_not="$tool is not installed"
      return 1
    fi
  done
  trap 'exit 1' INT TERM HUP
  groupadd "$group" && useradd -M -N -g "$group" -s /bin/sh "$node_a" &&
    useradd -M -N -g "$group" -s /bin/sh "$node_b" &&
    useradd -M -N -g "$group" -s /bin/sh "$node_c" || {
    why_not="useradd failed"
    return 1
  }
}

# Removes the users; a user whose process is still ending (told to stop
# by the test) is tried again for a few seconds.
remove_board_users() {
  local user tries
  for user in "$node_a" "$node_b" "$node_c"; do
    for tries in $(seq 1 50); do
      id "$user" >/dev/null 2>&1 || break
      userdel "$user" 2>/dev/null && break
      sleep 0.1
    done
  done
  groupdel "$group" 2>/dev/null
}

# Runs the rest of the line as user $1 with umask $2.
as_user() {
  local user=$1 mask=$2
  shift 2
  setpriv --reuid="$user" --regid="$group" --init-groups -- bash -c "umask $mask; exec \"\$@\"" - "$@"
}
