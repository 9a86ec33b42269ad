#!/bin/bash
# The program builds with a compiler, CMake and Ninja alone: configures the
# program-only preset, and the default one, with GoogleTest's CMake files
# and every pkg-config file hidden, builds the program and runs it; and the
# default preset without them must say which packages its tests lack.
#
# Usage: program_only_build.sh [SOURCE_DIR]
set -eu
source=$(realpath "${1:-$(dirname "$0")/../..}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
hidden=(-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON)
export PKG_CONFIG_LIBDIR=$scratch/no-pkg-config PKG_CONFIG_PATH=

cd "$source"
cmake --preset release -B "$scratch/release" "${hidden[@]}" >"$scratch/release.log" 2>&1 ||
  { cat "$scratch/release.log"; echo "FAIL: the program-only preset does not configure"; exit 1; }
cmake --build "$scratch/release" >>"$scratch/release.log" 2>&1 ||
  { cat "$scratch/release.log"; echo "FAIL: the program-only preset does not build"; exit 1; }
mkdir "$scratch/board"
cp examples/GAGWIRE.DAT examples/GAGWIRE.CNT "$scratch/board/"
(cd "$scratch/board" && "$scratch/release/gagwire" >/dev/null) ||
  { echo "FAIL: the program-only build does not run on the sample list"; exit 1; }

cmake --preset default -B "$scratch/default" "${hidden[@]}" >"$scratch/default.log" 2>&1 ||
  { cat "$scratch/default.log"; echo "FAIL: the default preset does not configure without the test libraries"; exit 1; }
for package in libgtest-dev libvterm-dev; do
  grep -q "$package" "$scratch/default.log" ||
    { cat "$scratch/default.log"; echo "FAIL: configure does not name $package as missing"; exit 1; }
done
cmake --build "$scratch/default" --target gagwire >>"$scratch/default.log" 2>&1 ||
  { cat "$scratch/default.log"; echo "FAIL: the default preset does not build the program without the test libraries"; exit 1; }
echo "PASS: the program builds and runs without GoogleTest and libvterm; configure names them for the tests"
