#!/usr/bin/env bash
# The end-to-end cases must fail on each fault of a stand-in program, and show what went wrong:
# a harness that passed a faulty program would let every end-to-end case pass.
# Usage: end_to_end_faults.sh EXPECTED_REPORT WORK
set -u

here=$(dirname "$0")
expected_report=$1
work=$2
status=0

# Usage: expect_failure FAULT CASE PATTERN...: the case fails with status 1 and prints lines that
# match each PATTERN.
expect_failure() {
    local fault=$1 case_name=$2 output case_status pattern
    shift 2
    output=$(bash "$here/end_to_end.sh" "$case_name" "$expected_report" lf "$work/$fault" \
        bash "$here/faulty_program.sh" "$fault" "$expected_report" 2>&1)
    case_status=$?
    for pattern in "$@"; do
        if [[ $case_status -ne 1 ]] || ! grep -q -e "$pattern" <<<"$output"; then
            echo "FAIL: the $case_name case of a program that $fault exits with $case_status, \
missing '$pattern' in what it prints:"
            echo "$output"
            status=1
            return
        fi
    done
}

expect_failure wrong_count plain "^-La stringa dispari e' .* 13 caratteri$" \
    "^+La stringa dispari e' .* 31 caratteri$"
expect_failure writes_stderr plain "written to standard error"
expect_failure fails plain "exit status is not 0"
expect_failure waits_for_input open_standard_input "waiting for standard input"
exit $status
