# shellcheck shell=bash disable=SC2034
# Shared by the tests that run the programs as node users of a board: two
# throwaway users in a throwaway group, removed again when the test ends,
# however it ends. Source it; it defines $group, $node_a, $node_b, $node_c
# and as_user.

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
  trap remove_board_users EXIT
  trap 'exit 1' INT TERM HUP
  groupadd "$group" && useradd -M -N -g "$group" -s /bin/sh "$node_a" &&
    useradd -M -N -g "$group" -s /bin/sh "$node_b" &&
    useradd -M -N -g "$group" -s /bin/sh "$node_c" || {
    why_not="useradd failed"
    return 1
  }
}

remove_board_users() {
  userdel "$node_a" 2>/dev/null
  userdel "$node_b" 2>/dev/null
  userdel "$node_c" 2>/dev/null
  groupdel "$group" 2>/dev/null
}

# Runs the rest of the line as user $1 with umask $2.
as_user() {
  local user=$1 mask=$2
  shift 2
  setpriv --reuid="$user" --regid="$group" --init-groups -- bash -c "umask $mask; exec \"\$@\"" - "$@"
}
