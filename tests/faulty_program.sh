#!/usr/bin/env bash
# Stands in for a faulty program, to show that the end-to-end cases catch each fault.
# Usage: faulty_program.sh FAULT EXPECTED_REPORT
#   wrong_count      prints the report with one wrong count
#   writes_stderr    prints the report and a line on standard error
#   fails            prints the report and exits with status 3
#   waits_for_input  reads all of standard input before it prints the report
case $1 in
wrong_count) sed '2s/ 13 / 31 /' "$2" ;;
writes_stderr) cat "$2" && echo "avviso" >&2 ;;
fails) cat "$2" && exit 3 ;;
waits_for_input) cat >/dev/null && cat "$2" ;;
*) echo "faulty_program.sh: unknown fault '$1'" >&2 && exit 2 ;;
esac
