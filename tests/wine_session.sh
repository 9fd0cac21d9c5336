#!/usr/bin/env bash
# Starts or stops the Wine session that the tests of a Windows build run in.
# Usage: wine_session.sh start|stop PREFIX WINESERVER WINE
#
# A program that Wine starts when none of Wine's own processes is running brings up Wine's server
# and services, and they keep that program's output open until they end, long after it has
# exited; a test would wait for them. So the server and services are started once, before the
# tests, with their output in a log beside the prefix, and stopped after them. Either step works
# whatever state the last run left: a server still up (an interrupted run, a program run by hand)
# is replaced, and stopping when none runs is not a failure.
set -u

action=$1
prefix=$2
wineserver=$3
wine=$4
in_prefix=("$(dirname "$0")/../cmake/wine.sh" "$prefix")
log=$prefix-session.log

stop_server() {
    "${in_prefix[@]}" "$wineserver" -k 2>/dev/null
    "${in_prefix[@]}" "$wineserver" -w
}

case $action in
start)
    if ! (exec </dev/null >"$log" 2>&1 && stop_server && "${in_prefix[@]}" "$wineserver" -p60 &&
        "${in_prefix[@]}" "$wine" wineboot); then
        echo "wine_session.sh: Wine's session did not start in $prefix; its log, $log:"
        cat "$log"
        exit 1
    fi
    ;;
stop)
    if ! stop_server; then
        echo "wine_session.sh: Wine's server in $prefix did not stop"
        exit 1
    fi
    ;;
*)
    echo "wine_session.sh: unknown action '$action'" >&2
    exit 2
    ;;
esac
