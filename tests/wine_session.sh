#!/usr/bin/env bash
# Starts or stops the Wine session that the tests of a Windows build run in.
# Usage: wine_session.sh start|stop PREFIX WINESERVER WINE
#
# A program that Wine starts when none of Wine's own processes is running brings up Wine's server
# and services, and they keep that program's output open until they end, long after it has
# exited; a test would wait for them. So the server and services are started once, before the
# tests, with nowhere to write, and stopped after them. Either step works whatever state the last
# run left: a server still up (an interrupted run, a program run by hand) is replaced, and stopping
# when none runs is not a failure.
set -eu

action=$1
export WINEPREFIX=$2
export WINEDEBUG=-all
export WINEDLLOVERRIDES=winemenubuilder.exe=d
wineserver=$3
wine=$4

stop_server() {
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w
}

case $action in
start)
    exec </dev/null >/dev/null 2>&1
    stop_server
    "$wineserver" -p60
    "$wine" wineboot
    ;;
stop)
    stop_server
    ;;
*)
    echo "wine_session.sh: unknown action '$action'" >&2
    exit 2
    ;;
esac
