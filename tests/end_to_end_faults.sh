#!/usr/bin/env bash
# Every end-to-end case must fail on the fault it exists for, shown by a stand-in program, and say
# what went wrong: a harness that passed a faulty program would let every end-to-end case pass.
# Every case has a stand-in here at least. It ends as verdict.sh says, for the name
# catches_faults; it skips when nothing got through but a case could not run here.
# Usage: end_to_end_faults.sh WORK
#   WORK  a folder for the cases' folders, taken as end_to_end.sh takes its own
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=verdict.sh
. "$here/verdict.sh"
verdict_name=catches_faults
verdict_usage="end_to_end_faults.sh WORK"
(($# == 1)) || usage
claim_work "$1"
through=()
tried=" "
skipped=" "

# The stand-in that waits for its input is stopped after a second, not the usual five.
export END_TO_END_INPUT_WAIT=1
# Only a case that empties the environment takes this from the stand-in.
export STAND_IN_ENVIRONMENT=set

# Usage: expect_failure FAULT CASE PATTERN...: the case exits with 1 and prints its FAIL line and
# lines that match each PATTERN. A case that cannot run here (status 77) is noted, and makes this
# a skip.
expect_failure() {
    local fault=$1 case_name=$2 output case_status pattern
    shift 2
    tried+="$case_name "
    output=$("$BASH" "$here/end_to_end.sh" "$case_name" posix "$work/$case_name.$fault" \
        "$BASH" "$here/faulty_program.sh" "$fault" 2>&1)
    case_status=$?
    if ((case_status == 77)); then
        echo "the $case_name case of a program that $fault skipped:"
        set_off <<<"$output"
        [[ $skipped == *" $case_name "* ]] || skipped+="$case_name "
        return
    fi
    for pattern in "^FAIL: $case_name: " "$@"; do
        if [[ $case_status -ne 1 ]] || ! grep -q -e "$pattern" <<<"$output"; then
            echo "the $case_name case of a program that $fault exits with $case_status, missing \
'$pattern' in what it prints:"
            set_off <<<"$output"
            through+=("$case_name/$fault")
            return
        fi
    done
}

expect_failure wrong_count plain "^-La stringa dispari e' .* 13 caratteri$" \
    "^+La stringa dispari e' .* 31 caratteri$"
expect_failure extra_space plain "byte by byte"
expect_failure crlf_report plain "byte by byte"
expect_failure extra_line plain "^+fine$"
expect_failure writes_stderr plain "written to standard error"
expect_failure fails plain "exit status is not 0"
expect_failure writes_file plain "left files in the folder where it ran: pari_dispari.log"
expect_failure writes_home plain "left files in its home folder (HOME): .pari_dispari"
expect_failure writes_tmp plain "left files in its temporary folder (TMPDIR): pari_dispari.tmp"
expect_failure reads_help arguments "^+uso: pari_dispari$"
expect_failure reads_input standard_input "standard output is not the report"
expect_failure waits_for_input open_standard_input "still running after 1 seconds"
expect_failure needs_input closed_standard_input "exit status is not 0"
expect_failure extra_line_in_pipe pipe "^+fine$"
expect_failure needs_environment empty_environment "exit status is not 0"
expect_failure speaks_english real_locales "^+La string pari"
expect_failure reads_language real_locales "^+La string pari"
expect_failure needs_locale unknown_locale "exit status is not 0"
expect_failure bold_on_terminal terminal "standard output is not the report"
expect_failure waits_on_terminal terminal "still running after 1 seconds"
expect_failure reads_config files "opened these files: .*/etc/pari_dispari\.conf"
expect_failure ignores_sigpipe closed_pipe "not ended by SIGPIPE"
expect_failure noisy_sigpipe closed_pipe "written to standard error"
for case_name in closed_standard_output full_device; do
    expect_failure ignores_write_error "$case_name" "exit status is not 1"
    expect_failure wrong_write_status "$case_name" "exit status is not 1"
    expect_failure silent_write_error "$case_name" "standard error is not the write failure message"
    expect_failure crlf_write_error "$case_name" "byte by byte"
    expect_failure crash_write_error "$case_name" "^    Segmentation fault$"
done

# A case without a stand-in here could let its fault through unseen.
cases=$("$BASH" "$here/end_to_end.sh" --list) || fail "end_to_end.sh --list failed"
for case_name in $cases; do
    [[ $tried == *" $case_name "* ]] || through+=("$case_name, which has no stand-in here")
done
if ((${#through[@]} > 0)); then
    fail "these got through: ${through[*]}"
fi
if [[ $skipped != " " ]]; then
    skip "these cases could not run on their stand-ins here:${skipped% }"
fi
pass
