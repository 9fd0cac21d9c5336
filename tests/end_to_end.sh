#!/usr/bin/env bash
# One end-to-end case of the built program.
# Usage: end_to_end.sh CASE PLATFORM WORK COMMAND...
#   CASE      one of the case labels below, each on a line of its own (the build reads them there)
#   PLATFORM  posix, or windows for a program built for Windows (CR LF line ends, no SIGPIPE)
#   WORK      a folder for the case's files, emptied first and left for a look afterwards (a test
#             killed on its timeout cleans up nothing, so it belongs in the build)
#   COMMAND   the program, after the emulator that runs it where there is one
# What the program must print is in expected_report.txt and expected_write_failure.txt beside this
# script. END_TO_END_INPUT_WAIT, in seconds (5 unless set), is how long a case waits for a program
# that may hang (open_standard_input, terminal).
# Exits 0 when the case passes, 1 when it fails and 77 when it cannot run on this system.
set -u

here=$(cd "$(dirname "$0")" && pwd)
case_name=$1
platform=$2
work=$3
shift 3
input_wait=${END_TO_END_INPUT_WAIT:-5}

# The program runs in an empty folder of its own, which must stay empty, so a relative path in
# COMMAND is made absolute first.
command=()
for word in "$@"; do
    if [[ $word == */* && $word != /* ]]; then
        word=$PWD/$word
    fi
    command+=("$word")
done

# Unless a case gives its own, standard input has nothing to read: a program that waits for its
# input then fails in open_standard_input alone, not in every case run from a terminal.
exec </dev/null

rm -rf "$work"
mkdir -p "$work/folder" || exit 1
work=$(cd "$work" && pwd)
cd "$work/folder" || exit 1
out=$work/out
err=$work/err
status=

# Usage: with_crlf FILE: FILE with CR LF line ends.
with_crlf() { sed 's/$/\r/' "$1"; }
# Usage: as_written FILE: FILE with the line ends of the target platform.
as_written() {
    if [[ $platform == windows ]]; then
        with_crlf "$1"
    else
        cat "$1"
    fi
}
expected=$work/expected
as_written "$here/expected_report.txt" >"$expected"
expected_message=$work/expected_message
as_written "$here/expected_write_failure.txt" >"$expected_message"

# Reports the failure MESSAGE, then runs SHOW_DETAIL if given, then shows standard error and the
# command, to run again by hand.
# Usage: fail MESSAGE [SHOW_DETAIL...]
fail() {
    echo "FAIL: $case_name: $1 (status $status)"
    if (($# > 1)); then
        "${@:2}"
    fi
    echo "--- stderr"
    cat "$err"
    echo "--- the command"
    printf '%q ' "${command[@]}"
    echo
    exit 1
}

# What was EXPECTED against what came in ACTUAL, line by line, and also byte by byte where they
# differ only in white space or line ends, which a diff does not show.
# Usage: show_difference EXPECTED ACTUAL WHAT
show_difference() {
    diff -u --label "expected" --label "$3" "$1" "$2"
    if diff -q -w "$1" "$2" >/dev/null; then
        echo "--- expected, byte by byte"
        od -c "$1"
        echo "--- $3, byte by byte"
        od -c "$2"
    fi
}

# Usage: run [ARGUMENT...]: runs the program with ARGUMENTs, its output and standard error in
# files, and notes its exit status.
run() {
    "${command[@]}" "$@" >"$out" 2>"$err"
    status=$?
}

# The run printed exactly the report, nothing else, and succeeded.
expect_report() {
    [[ $status -eq 0 ]] || fail "exit status is not 0"
    cmp -s "$expected" "$out" || fail "standard output is not the report" \
        show_difference "$expected" "$out" "standard output"
    [[ ! -s $err ]] || fail "something was written to standard error"
}

# The run was ended by SIGPIPE (status 128 + 13), silently.
expect_sigpipe() {
    [[ $status -eq 141 ]] || fail "not ended by SIGPIPE, which gives status 141"
    [[ ! -s $err ]] || fail "something was written to standard error"
}

# The run could not write the report: status 1, and standard error says exactly that.
expect_write_failure() {
    [[ $status -eq 1 ]] || fail "exit status is not 1"
    cmp -s "$expected_message" "$err" || fail "standard error is not the write failure message" \
        show_difference "$expected_message" "$err" "standard error"
}

# Usage: skip REASON: the case cannot run here.
skip() {
    echo "SKIP: $case_name: $1"
    exit 77
}

: >"$out"
: >"$err"
case $case_name in
plain)
    run
    expect_report
    ;;
arguments)
    # Each common flag alone, since a program may look only at its first argument, then all.
    arguments=(--version --help -h -v "due parole")
    for argument in "${arguments[@]}" ""; do
        if [[ -n $argument ]]; then
            run "$argument"
        else
            run "${arguments[@]}"
        fi
        expect_report
    done
    ;;
standard_input)
    run <<<'qualcosa da leggere'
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
    run <&-
    expect_report
    ;;
empty_environment)
    (exec -c "${command[@]}") >"$out" 2>"$err"
    status=$?
    expect_report
    ;;
locales)
    # Real locales (a program could speak English, or write numbers another way) and one that does
    # not exist (a program that took it could abort). They are set for the program alone: bash
    # would take them for itself, and warn of those that this system lacks.
    for locale in en_US.UTF-8 C.UTF-8 xx_XX.UTF-8; do
        LANG=$locale LC_ALL=$locale "${command[@]}" >"$out" 2>"$err"
        status=$?
        expect_report
    done
    ;;
terminal)
    # Standard output a terminal, as for anyone who runs the program by hand: script (util-linux)
    # runs it on one, whose line discipline ends each line with CR LF. script puts the program in
    # a session of its own, out of reach of the test's timeout, so timeout stops script, which
    # stops the program.
    if [[ $platform == windows ]]; then
        skip "Wine's console writes its own control codes to a terminal"
    fi
    script --version 2>/dev/null | grep -q util-linux || skip "no script of util-linux here"
    SHELL=$BASH timeout -k 1 "$input_wait" script -q -e -c "$(printf '%q ' "${command[@]}")" \
        /dev/null >"$out" 2>"$err"
    status=$?
    if ((status == 124 || status == 137)); then
        fail "still running after $input_wait seconds on a terminal"
    fi
    with_crlf "$here/expected_report.txt" >"$expected"
    expect_report
    ;;
full_device)
    [[ -c /dev/full ]] || skip "this system has no /dev/full"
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
        skip "SIGPIPE is ignored where this case runs, and no shell can undo that"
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
# Whatever the case, the program writes no file where it runs.
left=$(ls -A)
[[ -z $left ]] || fail "it left files in the folder where it ran: $left"
echo "PASS: $case_name"
