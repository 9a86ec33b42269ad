#!/bin/bash
# Installs the build into a scratch prefix, stripped as the README does it,
# and checks that both programs, their manual pages and the documentation
# land where GNUInstallDirs puts them; then, where cpack and dpkg-deb are at
# hand, builds the Debian package and checks its contents and control
# fields, and that lintian finds no error in it. A build for another
# architecture names the Debian architecture its package must have, and
# the emulator that runs its programs here.
#
# Usage: install_test.sh BUILD_DIR CMAKE CPACK [ARCHITECTURE [EMULATOR...]]
set -eu

build=$(realpath "$1")
cmake=$2
cpack=$3
architecture=${4:-}
shift $(($# < 4 ? $# : 4))
emulator=("$@")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

if ! "$cmake" --install "$build" --prefix "$scratch/prefix" --strip >"$scratch/install.log" 2>&1; then
  cat "$scratch/install.log"
  echo "FAIL: cmake --install failed (is the whole build done?)"
  exit 1
fi
# Each program, stripped, with its manual page, which must still be
# readable by man, gzipped or not.
for program in gagwire gagwire-admin; do
  [ -x "$scratch/prefix/bin/$program" ] || fail "bin/$program missing or not executable"
  if command -v readelf >/dev/null && readelf -S "$scratch/prefix/bin/$program" | grep -q '\.debug_info'; then
    fail "bin/$program was installed with its debug information"
  fi
  set -- "$scratch"/prefix/share/man/man1/"$program".1*
  [ -f "$1" ] || fail "share/man/man1/$program.1* missing"
  if [ -f "$1" ] && command -v man >/dev/null; then
    man -l "$1" 2>/dev/null | grep -q 'JuM BoTaRi' || fail "man cannot read $1"
  fi
done
"${emulator[@]}" "$scratch/prefix/bin/gagwire-admin" --version | grep -q '^gagwire-admin (GagWire) ' ||
  fail "the installed gagwire-admin does not run"
doc=$scratch/prefix/share/doc/gagwire
for file in copyright changelog.gz README.md.gz examples/GAGWIRE.DAT examples/GAGWIRE.CNT; do
  [ -f "$doc/$file" ] || fail "share/doc/gagwire/$file missing"
done
cmp -s "$doc/examples/GAGWIRE.DAT" "$(dirname "$0")/../../examples/GAGWIRE.DAT" ||
  fail "the installed sample list is not the sample list"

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
for program in gagwire gagwire-admin; do
  printf '%s\n' "$contents" | grep -q " \./usr/bin/$program\$" || fail "the package lacks /usr/bin/$program"
  printf '%s\n' "$contents" | grep -Eq " \./usr/share/man/man1/$program\.1(\.gz)?\$" ||
    fail "the package lacks the manual page of $program"
done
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
for file in copyright changelog.gz README.md.gz examples/GAGWIRE.DAT; do
  printf '%s\n' "$contents" | grep -q " \./usr/share/doc/gagwire/$file\$" ||
    fail "the package lacks /usr/share/doc/gagwire/$file"
done
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1 || true
  grep -v 'running with root privileges' "$scratch/lintian.log" || true
  if grep -q '^E: ' "$scratch/lintian.log"; then fail "lintian reports errors"; fi
else
  echo "lintian is not installed; the package is not checked by it"
fi

[ "$failed" -eq 0 ] && echo "PASS: installed tree and $(basename "$deb") hold both programs and their manual pages"
exit "$failed"
