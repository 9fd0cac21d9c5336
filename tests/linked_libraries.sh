#!/usr/bin/env bash
# Fails if PROGRAM needs a shared library whose name ALLOWED does not match (an extended regular
# expression, case-insensitive; empty: no shared library at all). It ends as harness.sh says, for
# the name linked_libraries.
# Usage: linked_libraries.sh OBJDUMP PROGRAM ALLOWED
set -u
# shellcheck source=harness.sh
. "$(dirname "$0")/harness.sh"
verdict_name=linked_libraries
verdict_usage="linked_libraries.sh OBJDUMP PROGRAM ALLOWED"
(($# == 3)) || usage
objdump=$1
program=$2
allowed=$3

headers=$("$objdump" -p "$program") || fail "$objdump could not read $program"
# An ELF program names each library on a NEEDED line, a Windows one on a "DLL Name:" line.
libraries=$(sed -n -e 's/^ *NEEDED  *//p' -e 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
echo "$program needs: ${libraries:-no shared library}" | tr '\n' ' '
echo

unwanted=
for library in $libraries; do
    if [[ -z $allowed ]] || ! grep -q -i -x -E "$allowed" <<<"$library"; then
        unwanted+=" $library"
    fi
done
[[ -z $unwanted ]] || fail "$program needs$unwanted"
pass
