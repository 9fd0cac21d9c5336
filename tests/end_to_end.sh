#!/usr/bin/env bash
# One end-to-end case of the built program.
# Usage: end_to_end.sh CASE EXPECTED_REPORT PLATFORM WORK COMMAND...
#   CASE             one of the names in the case list below
#   EXPECTED_REPORT  the report with LF line ends
#   PLATFORM         posix, or windows for a program built for Windows (CR LF line ends, no SIGPIPE)
#   WORK             a folder for the case's files, emptied first and left for a look afterwards
#                    (a test killed on its timeout cleans up nothing, so it belongs in the build)
#   COMMAND          the program, after the emulator that runs it where there is one
# END_TO_END_INPUT_WAIT, in seconds (5 unless set), is how long the open_standard_input case waits.
# Exits 0 when the case passes, 1 when it fails and 77 when it cannot run on this system.
set -u

case_name=$1
expected_report=$2
platform=$3
work=$4
shift 4
command=("$@")
input_wait=${END_TO_END_INPUT_WAIT:-5}

# Unless a case gives its own, standard input has nothing to read: a program that waits for its
# input then fails in open_standard_input alone, not in every case run from a terminal.
exec </dev/null

rm -rf "$work"
mkdir -p "$work" || exit 1
out=$work/out
err=$work/err
expected=$work/expected

# The report as the target platform writes it.
if [[ $platform == windows ]]; then
    while IFS= read -r line; do
        printf '%s\r\n' "$line"
    done <"$expected_report" >"$expected"
else
    cp "$expected_report" "$expected"
fi

# Reports the failure MESSAGE, then runs SHOW_DETAIL if given, then shows standard error and the
# command, to run again by hand.
# Usage: fail MESSAGE [SHOW_DETAIL]
fail() {
    echo "FAIL: $case_name: $1 (status $status)"
    if (($# > 1)); then
        "$2"
    fi
    echo "--- stderr"
    cat "$err"
    echo "--- the command"
    printf '%q ' "${command[@]}"
    echo
    exit 1
}

# The expected report against the actual output, line by line, and also byte by byte where they
# differ only in white space or line ends, which a diff does not show.
show_difference() {
    diff -u --label "expected report" --label "standard output" "$expected" "$out"
    if diff -q -w "$expected" "$out" >/dev/null; then
        echo "--- expected report, byte by byte"
        od -c "$expected"
        echo "--- standard output, byte by byte"
        od -c "$out"
    fi
}

# The run printed exactly the report, nothing else, and succeeded.
expect_report() {
    [[ $status -eq 0 ]] || fail "exit status is not 0"
    cmp -s "$expected" "$out" || fail "standard output is not the report" show_difference
    [[ ! -s $err ]] || fail "something was written to standard error"
}

# The run was ended by SIGPIPE (status 128 + 13), silently.
expect_sigpipe() {
    [[ $status -eq 141 ]] || fail "not ended by SIGPIPE, which gives status 141"
    [[ ! -s $err ]] || fail "something was written to standard error"
}

# The run could not write the report: status 1 and one line on stderr saying so.
expect_write_failure() {
    [[ $status -eq 1 ]] || fail "exit status is not 1"
    [[ $(wc -l <"$err") -eq 1 ]] || fail "standard error does not hold exactly one line"
    [[ -n $(tr -d '[:space:]' <"$err") ]] || fail "standard error holds a blank line"
}

: >"$out"
case $case_name in
plain)
    "${command[@]}" >"$out" 2>"$err"
    status=$?
    expect_report
    ;;
arguments)
    "${command[@]}" --help -x "due parole" >"$out" 2>"$err"
    status=$?
    expect_report
    ;;
standard_input)
    printf 'qualcosa da leggere\n' | "${command[@]}" >"$out" 2>"$err"
    status=${PIPESTATUS[1]}
    expect_report
    ;;
open_standard_input)
    # Standard input open and silent, as at a terminal where nobody types: a FIFO that this shell
    # holds open for writing too. A program that waited for it would hang, so it has a few seconds;
    # timeout then stops it and everything it started.
    mkfifo "$work/silent_input" || exit 1
    exec 3<>"$work/silent_input"
    timeout -k 1 "$input_wait" "${command[@]}" <&3 >"$out" 2>"$err"
    status=$?
    exec 3<&-
    if ((status == 124 || status == 137)); then
        fail "still running after $input_wait seconds, waiting for standard input"
    fi
    expect_report
    ;;
closed_standard_input)
    "${command[@]}" <&- >"$out" 2>"$err"
    status=$?
    expect_report
    ;;
empty_environment)
    (exec -c "${command[@]}") >"$out" 2>"$err"
    status=$?
    expect_report
    ;;
unknown_locale)
    # A program that took the user's locale could abort on one that does not exist.
    LANG=xx_XX.UTF-8 LC_ALL=xx_XX.UTF-8 "${command[@]}" >"$out" 2>"$err"
    status=$?
    expect_report
    ;;
full_device)
    # Not every system has a full device (macOS has none).
    if [[ ! -c /dev/full ]]; then
        echo "SKIP: this system has no /dev/full"
        exit 77
    fi
    "${command[@]}" >/dev/full 2>"$err"
    status=$?
    expect_write_failure
    ;;
closed_standard_output)
    "${command[@]}" >&- 2>"$err"
    status=$?
    expect_write_failure
    ;;
closed_pipe)
    # A signal ignored when a shell starts stays ignored for all that it runs: the program could
    # not be ended by SIGPIPE, whatever it did.
    if [[ $platform == posix && -n $(trap -p PIPE) ]]; then
        echo "SKIP: SIGPIPE is ignored where this case runs, and no shell can undo that"
        exit 77
    fi
    # A pipe whose reader has gone: a FIFO open for reading and writing, then for writing, and
    # then no longer for reading.
    mkfifo "$work/pipe" || exit 1
    exec 3<>"$work/pipe"
    exec 4>"$work/pipe"
    exec 3<&-
    "${command[@]}" >&4 2>"$err"
    status=$?
    exec 4>&-
    if [[ $platform == windows ]]; then
        expect_write_failure
    else
        expect_sigpipe
    fi
    ;;
*)
    echo "end_to_end.sh: unknown case '$case_name'" >&2
    exit 2
    ;;
esac
echo "PASS: $case_name"
