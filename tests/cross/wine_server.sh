#!/bin/sh
# Starts or stops the wineserver that every test of a Windows build shares,
# so that a test's program starts in milliseconds instead of the seconds a
# wineserver of its own takes.
#
# A server of the prefix may still be up when the tests begin: the build
# lists the cases of the test program under wine, and the server that this
# started (and that set up the prefix on a new machine) stays a few seconds
# after its last program ends; a test run broken off leaves its shared
# server up for good. A second server cannot start beside one ("wineserver
# -p" gives up with status 2), and one that is about to end cannot be kept,
# so the start waits for it to end, and ends one still up after that.
#
# The server and the services wine starts with it stay up until the stop,
# so none of them may hold a test's output open: ctest would wait for them.
# They are started here, with their output going nowhere.
#
# Usage: WINEPREFIX=<dir> wine_server.sh start|stop
set -eu
case "$1" in
  start)
    mkdir -p "$WINEPREFIX"
    if ! timeout 20 wineserver -w; then
      wineserver -k || true
      wineserver -w
    fi
    wineserver -p </dev/null >/dev/null 2>&1
    wineboot </dev/null >/dev/null 2>&1
    ;;
  stop)
    wineserver -k || true
    wineserver -w
    ;;
  *)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
