#!/usr/bin/env bash
# Every end-to-end case must fail on the fault it exists for, shown by a stand-in program, and say
# what went wrong: a harness that passed a faulty program would let every end-to-end case pass.
# Every case has a stand-in here at least, each judged with the faultless stand-in as its
# baseline (so that what a baseline allows is seen not to let a fault through), and the cases run
# side by side. A case whose set-up fails must say so, and not blame the program. It ends as
# harness.sh says, for the name catches_faults: it passes when no fault got through, naming each
# case that could not run here (whose own test then shows the skip).
# Usage: end_to_end_faults.sh [--english-locales DIR] WORK
#   --english-locales  passed on to each case, as end_to_end.sh takes it
#   WORK               a folder for the cases' folders, taken as end_to_end.sh takes its own
set -u
here=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd)
# shellcheck source=harness.sh
. "$here/harness.sh"
verdict_name=catches_faults
verdict_usage="end_to_end_faults.sh [--english-locales DIR] WORK"
case_options=(--baseline faultless)
[[ ${1-} != --help ]] || usage
if [[ ${1-} == --english-locales ]]; then
    (($# >= 2)) || usage "$1 needs a value"
    case_options+=("$1" "$2")
    shift 2
fi
(($# == 1)) || usage
claim_work "$1"

# Usage: judge WORD FAULT CASE PATTERN...: runs CASE on the stand-in for FAULT, which must print
# its WORD line (FAIL for the program's failure, with status 1; ERROR for a set-up that failed,
# with status 99), no other FAIL line, and lines that match each PATTERN. Its first line says how
# it went: caught, skipped (the case cannot run here: status 77) or missed; what the case printed
# follows. Where tools is set, that folder comes first on PATH; where input_wait is, it is passed on
# as --input-wait.
judge() {
    local word=$1 fault=$2 case_name=$3 output case_status pattern wanted=1
    shift 3
    [[ $word == FAIL ]] || wanted=99
    output=$(PATH=${tools:+$tools:}$PATH "$BASH" "$here/end_to_end.sh" "${case_options[@]}" \
        ${input_wait:+--input-wait "$input_wait"} \
        "$case_name" posix "$work/$case_name.$fault" "$BASH" "$here/faulty_program.sh" "$fault" \
        2>&1)
    case_status=$?
    if ((case_status == 77)); then
        echo "skipped"
        echo "the $case_name case of a program that $fault could not run here:"
        indent <<<"$output"
        return
    fi
    for pattern in "^$word: $case_name: " "$@"; do
        if ((case_status != wanted)) || ! grep -q -e "$pattern" <<<"$output" ||
            { [[ $word != FAIL ]] && grep -q '^FAIL: ' <<<"$output"; }; then
            echo "missed"
            echo "the $case_name case of a program that $fault exits with $case_status, missing \
'$pattern' in what it prints, or blaming the program:"
            indent <<<"$output"
            return
        fi
    done
    echo "caught"
}

# Usage: expect_failure FAULT CASE PATTERN...: judges CASE on FAULT's stand-in as a job, in a
# process group of its own that is stopped however this script ends.
judged=()
jobs_running=
# shellcheck disable=SC2317 # run by harness.sh's trap
verdict_cleanup() {
    # shellcheck disable=SC2086 # one group a word
    stop_groups TERM $jobs_running
}
tools=
input_wait=
expect_failure() {
    judged+=("$2.$1")
    set -m
    judge FAIL "$@" >"$work/$2.$1.judged" 2>&1 &
    set +m
    jobs_running+=" $!"
}
# Usage: expect_hang FAULT CASE: as expect_failure, for a stand-in that hangs, which the case stops
# after a second, not the five that it gives a sound program on a busy machine.
expect_hang() {
    local input_wait=1
    expect_failure "$1" "$2" "still running after 1 seconds"
}
# Usage: expect_setup_failure TOOL CASE PATTERN...: judges CASE on the faultless stand-in with a
# TOOL that fails, first on PATH: the case must say that it could not set up.
expect_setup_failure() {
    local tools=$work/failing_$1
    if [[ ! -e $tools ]] && ! { mkdir "$tools" && printf '%s\n' '#!/bin/sh' 'exit 1' >"$tools/$1" &&
        chmod +x "$tools/$1"; }; then
        setup_fails "no failing $1 could be made in $tools"
    fi
    judged+=("$2.without_$1")
    set -m
    judge ERROR faultless "$2" "${@:3}" >"$work/$2.without_$1.judged" 2>&1 &
    set +m
    jobs_running+=" $!"
}

expect_failure wrong_count plain "^-La stringa dispari e' .* e ha [0-9]* caratteri$" \
    "^+La stringa dispari e' .* e ha 9[0-9]* caratteri$"
expect_failure extra_space plain "byte by byte"
expect_failure crlf_report plain "byte by byte"
expect_failure extra_line plain "^+fine$"
expect_failure writes_stderr plain "written to standard error"
expect_failure fails plain "exit status is not 0"
expect_failure writes_file plain "left files in the folder where it ran: pari_dispari.log"
expect_failure writes_home plain "left files in its home folder (HOME): .pari_dispari"
expect_failure writes_tmp plain "left files in its temporary folder (TMPDIR): pari_dispari.tmp"
expect_failure reads_help arguments "^+uso: pari_dispari$"
expect_failure reads_bound_option arguments "^+La stringa pari e' Ca e ha 2 caratteri$"
expect_failure reads_verbose_option lower_case_options "^+traccia: -v$"
expect_failure reads_version_option upper_case_options "^+pari_dispari 1\.0$"
expect_failure reads_input standard_input "standard output is not the report"
expect_hang waits_for_input open_standard_input
expect_failure needs_input closed_standard_input "exit status is not 0"
expect_failure extra_line_in_pipe pipe "^+fine$"
expect_failure reads_columns common_variables "^+La stringa pari e' .$"
expect_failure needs_environment empty_environment "exit status is not 0"
expect_failure reads_named_variable named_variables "^+traccia: PARI_DISPARI_DEBUG$"
expect_failure reads_variable_value named_variables "^+traccia: PARI_DISPARI_MODE=debug$"
expect_failure bold_by_colorterm named_variables_on_terminal "standard output is not the report"
expect_failure speaks_english real_locales "^+La string pari"
expect_failure reads_language real_locales "^+La string pari"
expect_failure needs_locale unknown_locale "exit status is not 0"
expect_failure bold_on_terminal terminal "standard output is not the report"
expect_hang waits_on_terminal terminal
expect_failure reads_config files "named these paths to the system: .*/etc/pari_dispari\.conf"
expect_failure probes_path files "named these paths to the system: .*/etc/pari_dispari\.conf"
expect_failure probes_library files \
    "named these paths to the system: .*/usr/lib/libpari_dispari\.so\.1"
expect_failure makes_tmp_folder files "named these paths to the system: .*/tmp/pari_dispari"
expect_failure ignores_sigpipe closed_pipe "not ended by SIGPIPE"
expect_failure noisy_sigpipe closed_pipe "written to standard error"
expect_failure second_line_unchecked second_line_fails "exit status is not 1"
for case_name in closed_standard_output full_device second_line_fails ignored_sigpipe; do
    expect_failure ignores_write_error "$case_name" "exit status is not 1"
    expect_failure wrong_write_status "$case_name" "exit status is not 1"
    expect_failure silent_write_error "$case_name" "standard error is not the write failure message"
    expect_failure crlf_write_error "$case_name" "byte by byte"
    expect_failure crash_write_error "$case_name" "^    Segmentation fault$"
done
expect_setup_failure mkfifo open_standard_input "no FIFO could be made"
expect_setup_failure mkfifo closed_pipe "no FIFO could be made"
expect_failure ignores_write_error both_outputs_fail "exit status is not 1"
expect_failure status_by_stderr both_outputs_fail "exit status is not 1"


for job in $jobs_running; do
    wait "$job"
done
jobs_running=

missed=()
could_not_run=
tried=" "
for name in "${judged[@]}"; do
    case_name=${name%%.*}
    tried+="$case_name "
    how=$(sed -n 1p "$work/$name.judged")
    [[ $how == caught ]] && continue
    sed 1d "$work/$name.judged"
    if [[ $how == skipped ]]; then
        [[ $could_not_run == *" $case_name"* ]] || could_not_run+=" $case_name"
    else
        missed+=("$name")
    fi
done
# A case without a stand-in here could let its fault through unseen.
cases=$("$BASH" "$here/end_to_end.sh" --list) || setup_fails "end_to_end.sh --list failed"
while IFS= read -r case_name; do
    [[ $tried == *" $case_name "* ]] || missed+=("$case_name, which has no stand-in here")
done < <(sed -n 's/^case: //p' <<<"$cases")
if ((${#missed[@]} > 0)); then
    fail "these got through: ${missed[*]}"
fi
if [[ -n $could_not_run ]]; then
    echo "these cases could not run here, so their faults were not tried:$could_not_run"
fi
pass
