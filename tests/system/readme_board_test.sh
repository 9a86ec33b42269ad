#!/bin/bash
# Follows the README's "Setting up a board" as written, with throwaway
# users standing for the board's user and two node users: the commands of
# its block make the directory and the counter; then the node users, each
# with a umask that lets nobody else read what it makes, take turns, and
# every joke comes in its turn; a link that one node user plants at the
# display file is refused to the other, and one that the board's user
# makes is followed.
#
# readme_board_test.sh GAGWIRE GAGWIRE-ADMIN README EXAMPLES_DIR
set -u
gagwire=$(realpath "$1")
admin=$(realpath "$2")
readme=$(realpath "$3")
examples=$(realpath "$4")
here=$(dirname "$0")
# shellcheck source=tests/system/board_users.sh
. "$here/board_users.sh"

if ! make_board_users; then
  echo "SKIP: $why_not"
  exit 77
fi
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"; remove_board_users' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# The programs and the sample list where every user may read them, under
# the names the README calls them by.
mkdir "$work/bin" "$work/doc" "$work/srv"
cp "$gagwire" "$admin" "$work/bin/"
cp "$examples/GAGWIRE.DAT" "$work/doc/"
chmod -R a+rX "$work/bin" "$work/doc"
export PATH="$work/bin:$PATH"

# The block of the README's section, its names swapped for the test's:
# the board's user is $node_a, the group $group, the nodes $node_b and
# $node_c.
steps=$(awk '/^## Setting up a board/ { section = 1; next }
             section && /^## / { exit }
             section && /^    sudo / { sub(/^    /, ""); print }' "$readme")
[ -n "$steps" ] || { echo "FAIL: the README's 'Setting up a board' has no sudo lines"; exit 1; }
steps=$(printf '%s\n' "$steps" | sed -e "s#/srv/bbs/gagwire#$work/srv/gagwire#g" \
  -e "s#/usr/share/doc/gagwire/examples#$work/doc#g" \
  -e "s/-o bbs -g bbs/-o $node_a -g $group/g" -e "s/-u bbs /-u $node_a /g" \
  -e "s/groupadd bbs/groupadd $group/g" -e "s/-aG bbs node1/-aG $group $node_b/g")

# sudo as the README uses it: the group and its members are made already.
sudo() {
  case $1 in
    groupadd | usermod) return 0 ;;
    -u)
      local user=$2
      shift 2
      setpriv --reuid="$user" --regid="$group" --init-groups -- "$@"
      ;;
    *) "$@" ;;
  esac
}
eval "$steps" >/dev/null || fail "the README's setup steps failed"
board=$work/srv/gagwire
[ -f "$board/GAGWIRE.CNT" ] || { echo "FAIL: the setup made no counter"; exit 1; }

joke_line() { sed -n "$((2 * $1 - 1))p" "$board/GAGWIRE.DAT" | tr -d '\r'; }
shown_first_line() { sed -n 8p "$board/GAGWIRE.PCB" | tr -d '\r' | sed -e 's/^@X0A//' -e 's/@X70@X07$//'; }

# Six runs, the two node users in turn, each under umask 077.
for run in 1 2 3 4 5 6; do
  user=$node_b
  ((run % 2 == 0)) && user=$node_c
  as_user "$user" 077 bash -c "cd '$board' && gagwire >/dev/null" 2>"$work/stderr" ||
    fail "run $run as a node user failed: $(cat "$work/stderr")"
  [ "$(shown_first_line)" = "$(joke_line "$run")" ] ||
    fail "run $run shows '$(shown_first_line)', not joke $run"
done

# A node user's link at the display file is not followed by the other.
rm -f "$board/GAGWIRE.PCB"
as_user "$node_b" 077 ln -s "$work/planted" "$board/GAGWIRE.PCB"
as_user "$node_c" 077 bash -c "cd '$board' && gagwire >/dev/null" 2>"$work/stderr" &&
  fail "a run wrote through another node user's link"
[ -e "$work/planted" ] && fail "another node user's link was written through"
grep -q "GAGWIRE.PCB: Permission denied" "$work/stderr" ||
  fail "the refusal of the link says: $(cat "$work/stderr")"

# The board's user's link to /dev/null turns the display file off.
rm -f "$board/GAGWIRE.PCB"
as_user "$node_a" 077 ln -s /dev/null "$board/GAGWIRE.PCB"
as_user "$node_b" 077 bash -c "cd '$board' && gagwire >/dev/null" 2>"$work/stderr" ||
  fail "a run through the board's user's link to /dev/null failed: $(cat "$work/stderr")"
[ -L "$board/GAGWIRE.PCB" ] || fail "the board's user's link is gone"

[ "$failed" -eq 0 ] && echo "PASS: the README's board for ordinary users takes every node's run in turn"
exit "$failed"
