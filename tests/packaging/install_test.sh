#!/bin/bash
# Installs the build into a scratch prefix and checks that the program and
# its manual page land where GNUInstallDirs puts them; then, where cpack and
# dpkg-deb are at hand, builds the Debian package and checks its contents
# and control fields. A build for another architecture names the Debian
# architecture its package must have.
#
# Usage: install_test.sh BUILD_DIR CMAKE CPACK [ARCHITECTURE]
set -eu

build=$(realpath "$1")
cmake=$2
cpack=$3
architecture=${4:-}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

if ! "$cmake" --install "$build" --prefix "$scratch/prefix" >"$scratch/install.log" 2>&1; then
  cat "$scratch/install.log"
  echo "FAIL: cmake --install failed (is the whole build done?)"
  exit 1
fi
[ -x "$scratch/prefix/bin/gagwire" ] || fail "bin/gagwire missing or not executable"
set -- "$scratch"/prefix/share/man/man1/gagwire.1*
[ -f "$1" ] || fail "share/man/man1/gagwire.1* missing"
if [ -f "$1" ] && command -v man >/dev/null; then
  # The installed page must still be readable by man, gzipped or not.
  man -l "$1" 2>/dev/null | grep -q 'JuM BoTaRi' || fail "man cannot read $1"
fi

if ! command -v dpkg-deb >/dev/null; then
  echo "SKIP: dpkg-deb is not installed, the Debian package is not checked"
  exit "$failed"
fi
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" \
  >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; fail "cpack -G DEB failed"; exit 1; }
set -- "$scratch"/package/gagwire_*.deb
[ -f "$1" ] || { fail "no gagwire_*.deb was built"; exit 1; }
deb=$1
contents=$(dpkg-deb -c "$deb")
printf '%s\n' "$contents" | grep -q ' \./usr/bin/gagwire$' || fail "the package lacks /usr/bin/gagwire"
printf '%s\n' "$contents" | grep -Eq ' \./usr/share/man/man1/gagwire\.1(\.gz)?$' ||
  fail "the package lacks the manual page"
[ "$(dpkg-deb -f "$deb" Package)" = gagwire ] || fail "package name is not gagwire"
[ "$(dpkg-deb -f "$deb" Section)" = utils ] || fail "section is not utils"
[ "$(dpkg-deb -f "$deb" Maintainer)" = "GagWire Co <sysop@gagwire.example>" ] ||
  fail "maintainer is $(dpkg-deb -f "$deb" Maintainer)"
if [ -n "$architecture" ]; then
  [ "$(dpkg-deb -f "$deb" Architecture)" = "$architecture" ] ||
    fail "architecture is $(dpkg-deb -f "$deb" Architecture), not $architecture"
  dpkg-deb -f "$deb" Depends | grep -Eq '^libc6 \(>= [0-9.]+\)$' ||
    fail "Depends is '$(dpkg-deb -f "$deb" Depends)', not libc6 at a version"
elif command -v dpkg-shlibdeps >/dev/null; then
  dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "Depends does not name libc6"
fi

[ "$failed" -eq 0 ] && echo "PASS: installed tree and $(basename "$deb") hold the program and its manual page"
exit "$failed"
