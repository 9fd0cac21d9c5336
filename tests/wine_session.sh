#!/usr/bin/env bash
# Makes the Wine prefix of a Windows build, or starts or stops the Wine session that its tests run
# in.
# Usage: wine_session.sh prefix|start|stop PREFIX WINESERVER WINE
#
# Wine makes a prefix the first time a program runs in it, and says so on standard error, with
# lines that read like failures. The build makes it first, with what Wine says in the log below,
# so that the programs that run in it later say only their own.
#
# A program that Wine starts when none of Wine's own processes is running brings up Wine's server
# and services, and they keep that program's output open until they end, long after it has
# exited; a test would wait for them. So the server and services are started once, before the
# tests, with their output added to a log beside the prefix, and stopped after them. Either step
# works whatever state the last run left: a server still up (an interrupted run, a program run by
# hand) is replaced, and stopping when none runs is not a failure. It ends as harness.sh says, for
# the name wine_session.ACTION.
# shellcheck disable=SC2317 # its steps run by the name that is passed to logged
set -u
# shellcheck source=harness.sh
. "$(dirname "$0")/harness.sh"
verdict_usage="wine_session.sh prefix|start|stop PREFIX WINESERVER WINE"
if (($# != 4)) || [[ $1 != prefix && $1 != start && $1 != stop ]]; then
    usage
fi
verdict_name=wine_session.$1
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
make_prefix() {
    "${in_prefix[@]}" "$wine" wineboot --init
}
start_session() {
    stop_server && "${in_prefix[@]}" "$wineserver" -p60 && "${in_prefix[@]}" "$wine" wineboot
}

# Usage: logged WHAT COMMAND...: runs COMMAND with its output added to the log, after a line that
# names it; if it fails, shows the log and fails, saying that WHAT did not work.
logged() {
    echo "== $(date '+%F %T') $action" >>"$log"
    if ! (exec </dev/null >>"$log" 2>&1 && "${@:2}"); then
        fail "$1 in $prefix; its log, $log, is above" indent <"$log"
    fi
}

case $action in
prefix) logged "Wine's prefix was not made" make_prefix ;;
start) logged "Wine's session did not start" start_session ;;
stop) logged "Wine's server did not stop" stop_server ;;
esac
pass
