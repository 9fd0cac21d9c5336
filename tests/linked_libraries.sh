#!/usr/bin/env bash
# Fails if PROGRAM needs a shared library whose name ALLOWED does not match (an extended regular
# expression, case-insensitive; empty: no shared library at all), or needs none that REQUIRED
# matches, where that is given.
# Usage: linked_libraries.sh OBJDUMP PROGRAM ALLOWED [REQUIRED]
set -euo pipefail

objdump=$1
program=$2
allowed=$3
required=${4:-}

headers=$("$objdump" -p "$program")
# An ELF program names each library on a NEEDED line, a Windows one on a "DLL Name:" line.
libraries=$(sed -n -e 's/^ *NEEDED  *//p' -e 's/^\tDLL Name: //p' <<<"$headers")
echo "$program needs: ${libraries:-no shared library}" | tr '\n' ' '
echo

status=0
for library in $libraries; do
    if [[ -z $allowed ]] || ! grep -q -i -x -E "$allowed" <<<"$library"; then
        echo "FAIL: $program needs $library"
        status=1
    fi
done
if [[ -n $required ]] && ! grep -q -i -x -E "$required" <<<"$libraries"; then
    echo "FAIL: $program needs no library that matches $required"
    status=1
fi
exit $status
