#!/bin/sh
# Starts or stops the wineserver that every test of a Windows build shares,
# so that a test's program starts in milliseconds instead of the seconds a
# wineserver of its own takes; the first start also sets up the prefix.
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
