#!/bin/sh
# Runs COMMAND (Wine, or its server) in the Wine prefix PREFIX, Wine's C: drive, made there by the
# first program that runs in it. Wine's own diagnostics stay off the programs' output, and its menu
# builder is off, so that nothing is written to the home folder.
# Usage: wine.sh PREFIX COMMAND...
case $1 in
/*) WINEPREFIX=$1 ;;
*) WINEPREFIX=$PWD/$1 ;;
esac
export WINEPREFIX
export WINEDEBUG=-all
export WINEDLLOVERRIDES=winemenubuilder.exe=d
shift
exec "$@"
