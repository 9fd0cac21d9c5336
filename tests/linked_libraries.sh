#!/usr/bin/env bash
# Fails if PROGRAM needs a shared library whose name ALLOWED does not match (an extended regular
# expression, case-insensitive; empty: no shared library at all). Its last line is its verdict,
# "PASS: linked_libraries", as the end-to-end cases' is.
# Usage: linked_libraries.sh OBJDUMP PROGRAM ALLOWED
set -euo pipefail

if (($# != 3)); then
    echo "usage: linked_libraries.sh OBJDUMP PROGRAM ALLOWED" >&2
    exit 2
fi
objdump=$1
program=$2
allowed=$3

headers=$("$objdump" -p "$program")
# An ELF program names each library on a NEEDED line, a Windows one on a "DLL Name:" line.
libraries=$(sed -n -e 's/^ *NEEDED  *//p' -e 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
echo "$program needs: ${libraries:-no shared library}" | tr '\n' ' '
echo

status=0
for library in $libraries; do
    if [[ -z $allowed ]] || ! grep -q -i -x -E "$allowed" <<<"$library"; then
        echo "FAIL: $program needs $library"
        status=1
    fi
done
if ((status == 0)); then
    echo "PASS: linked_libraries"
fi
exit $status
