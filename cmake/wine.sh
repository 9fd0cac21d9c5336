#!/bin/sh
# Runs COMMAND (Wine, or its server) in the Wine prefix PREFIX, Wine's C: drive, made there by the
# first program that runs in it. Of Wine's debug channels only its loader's errors reach the
# programs' standard error, such as a DLL that a program needs and cannot find, unless WINEDEBUG is
# set (WINEDEBUG=fixme-all shows all of Wine's errors); its menu builder is off, so that nothing is
# written to the home folder. Wine's server keeps its socket in a folder under TMPDIR:
# PREFIX-tmp, so that it stays beside the prefix instead of piling up in /tmp.
# Usage: wine.sh PREFIX COMMAND...
if [ $# -lt 2 ] || [ -z "$1" ] || [ "${1#-}" != "$1" ]; then
    echo "usage: wine.sh PREFIX COMMAND..." >&2
    exit 2
fi
case $1 in
/*) WINEPREFIX=$1 ;;
*) WINEPREFIX=$PWD/$1 ;;
esac
TMPDIR=$WINEPREFIX-tmp
mkdir -p "$TMPDIR" || exit 1
export WINEPREFIX TMPDIR
export WINEDEBUG="${WINEDEBUG--all,err+module}"
export WINEDLLOVERRIDES=winemenubuilder.exe=d
shift
exec "$@"
