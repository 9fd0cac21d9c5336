#!/usr/bin/env bash
# Every end-to-end case must fail on the fault it exists for, shown by a stand-in program, and say
# what went wrong: a harness that passed a faulty program would let every end-to-end case pass.
# Usage: end_to_end_faults.sh EXPECTED_REPORT WORK
set -u

here=$(dirname "$0")
expected_report=$1
work=$2
status=0

# The stand-in that waits for its input is stopped after half a second, not the usual five.
export END_TO_END_INPUT_WAIT=0.5
# Only a case that empties the environment takes this from the stand-in.
export STAND_IN_ENVIRONMENT=set

# Usage: expect_failure FAULT CASE PATTERN...: the case exits with 1 and prints lines that match
# each PATTERN.
expect_failure() {
    local fault=$1 case_name=$2 output case_status pattern
    shift 2
    output=$("$BASH" "$here/end_to_end.sh" "$case_name" "$expected_report" posix \
        "$work/$case_name.$fault" "$BASH" "$here/faulty_program.sh" "$fault" "$expected_report" 2>&1)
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
expect_failure extra_space plain "byte by byte"
expect_failure writes_stderr plain "written to standard error"
expect_failure fails plain "exit status is not 0"
expect_failure reads_arguments arguments "standard output is not the report"
expect_failure reads_input standard_input "standard output is not the report"
expect_failure waits_for_input open_standard_input "waiting for standard input"
expect_failure needs_input closed_standard_input "exit status is not 0"
expect_failure needs_environment empty_environment "exit status is not 0"
expect_failure needs_locale unknown_locale "exit status is not 0"
# Where SIGPIPE is ignored already, the closed_pipe case says so and does not run.
if [[ -z $(trap -p PIPE) ]]; then
    expect_failure ignores_sigpipe closed_pipe "not ended by SIGPIPE"
    expect_failure noisy_sigpipe closed_pipe "written to standard error"
fi
write_failure_cases=(closed_standard_output)
if [[ -c /dev/full ]]; then
    write_failure_cases+=(full_device)
fi
for case_name in "${write_failure_cases[@]}"; do
    expect_failure ignores_write_error "$case_name" "exit status is not 1"
    expect_failure wrong_write_status "$case_name" "exit status is not 1"
    expect_failure silent_write_error "$case_name" "does not hold exactly one line"
    expect_failure loud_write_error "$case_name" "does not hold exactly one line"
    expect_failure blank_write_error "$case_name" "holds a blank line"
done
exit $status
