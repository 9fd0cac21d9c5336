#!/usr/bin/env bash
# One end-to-end case of the built program, run as a user would run it.
# Usage: end_to_end.sh CASE PLATFORM WORK COMMAND...
#        end_to_end.sh --list
#   CASE      one of the cases below, each a function case_CASE; --list prints their names, which
#             the build reads, so that every case is a test
#   PLATFORM  posix, or windows for a program built for Windows (CR LF line ends, no SIGPIPE)
#   WORK      a folder for the case's files, left for a look afterwards (a test killed on its
#             timeout cleans up nothing, so it belongs in the build). It must not exist yet, or be
#             empty, or be one that this script made (it leaves .end_to_end_case there): it is
#             emptied first, and any other folder is refused, so that a wrong path cannot empty a
#             folder of sources.
#   COMMAND   the program, after the emulator that runs it where there is one
# The program runs in WORK/folder, with its own HOME and TMPDIR in WORK: all three must stay empty.
# Standard input holds nothing unless the case gives its own. What the program must print is in
# expected_report.txt and expected_write_failure.txt beside this script. END_TO_END_INPUT_WAIT, in
# seconds (5 unless set), is how long a case waits for a program that may hang.
#
# The verdict is the last line: "PASS: CASE" with status 0, or "SKIP: CASE: why" with status 77
# when the case cannot run here (it names the tool that is missing). A failure prints "FAIL: CASE:
# why", then what was expected against what came, standard error and the command, and exits with
# 1; wrong arguments print the usage and exit with 2. A run that ends without PASS or SKIP has
# failed, whatever its status.
set -u

usage() {
    echo "usage: end_to_end.sh CASE posix|windows WORK COMMAND..." >&2
    echo "       end_to_end.sh --list" >&2
    [[ -z ${1-} ]] || echo "end_to_end.sh: $1" >&2
    exit 2
}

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

# Usage: skip REASON: the case cannot run here.
skip() {
    echo "SKIP: $case_name: $1"
    exit 77
}

# Usage: needs PROGRAM WHERE_FROM: skips the case when PROGRAM is not here.
needs() {
    command -v "$1" >/dev/null || skip "it needs $1 ($2), which is not here"
}

# Usage: with_crlf FILE: FILE with CR LF line ends (awk, since not every sed reads \r).
with_crlf() { awk '{ printf "%s\r\n", $0 }' "$1"; }
# Usage: as_written FILE: FILE with the line ends of the target platform.
as_written() {
    if [[ $platform == windows ]]; then
        with_crlf "$1"
    else
        cat "$1"
    fi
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

# Usage: run_with NAME=VALUE...: runs the program with these in its environment, set for it alone:
# bash would take a locale for itself, and warn of one that this system lacks. Not through env:
# under memcheck, valgrind follows the shell into what it starts but not into the system's tools,
# env among them, so a program that env started would go unchecked.
run_with() {
    # shellcheck disable=SC2163 # each argument is NAME=VALUE, to export as it stands
    (export "$@" 2>/dev/null && exec "${command[@]}") >"$out" 2>"$err"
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

# Usage: stays_empty PLACE WHAT: fails if the program left files in WORK/PLACE, which is WHAT.
stays_empty() {
    local left
    left=$(ls -A "$work/$1")
    [[ -z $left ]] || fail "it left files in $2: $left"
}

case_plain() {
    run
    expect_report
}

case_arguments() {
    # Each flag alone, since a program may look only at its first argument.
    local argument
    for argument in --version --help -h -v -q "due parole"; do
        run "$argument"
        expect_report
    done
}

case_standard_input() {
    run <<<'qualcosa da leggere'
    expect_report
}

case_open_standard_input() {
    # Standard input open and silent, as at a terminal where nobody types: a FIFO that this shell
    # holds open for writing too. A program that waited for it would hang, so it has a few seconds;
    # timeout then stops it and everything it started.
    needs timeout "GNU coreutils"
    mkfifo "$work/silent_input" || exit 1
    exec 3<>"$work/silent_input"
    timeout -k 1 "$input_wait" "${command[@]}" <&3 >"$out" 2>"$err"
    status=$?
    exec 3<&-
    if ((status == 124 || status == 137)); then
        fail "still running after $input_wait seconds, waiting for standard input"
    fi
    expect_report
}

case_closed_standard_input() {
    run <&-
    expect_report
}

case_pipe() {
    # Standard output a pipe that is read, as when a script takes the program's output.
    "${command[@]}" 2>"$err" | cat >"$out"
    status=${PIPESTATUS[0]}
    expect_report
}

case_empty_environment() {
    # exec -c, not env -i, for the reason that run_with gives.
    (exec -c "${command[@]}") >"$out" 2>"$err"
    status=$?
    expect_report
}

case_real_locales() {
    # Real locales, in which a program that took the user's locale would speak its language or
    # write numbers its way. The English one is made here, since a system may have none (LOCPATH
    # points the program at it).
    run_with LANG=C.UTF-8 LC_ALL=C.UTF-8
    expect_report
    local made=$work/locales
    mkdir "$made" || exit 1
    localedef -i en_US -f UTF-8 "$made/en_US.UTF-8" >/dev/null 2>&1
    [[ -e $made/en_US.UTF-8/LC_MESSAGES ]] ||
        skip "the locale en_US.UTF-8 could not be made here (localedef; on Debian, package locales)"
    run_with LOCPATH="$made" LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8
    expect_report
}

case_unknown_locale() {
    # A locale that this system does not have, which could make a program that took it abort.
    run_with LANG=xx_XX.UTF-8 LC_ALL=xx_XX.UTF-8
    expect_report
}

case_terminal() {
    # Standard output a terminal, as for anyone who runs the program by hand: script (util-linux)
    # runs it on one, whose line discipline ends each line with CR LF. script puts the program in
    # a session of its own, out of reach of the test's timeout, so timeout stops script, which
    # stops the program.
    if [[ $platform == windows ]]; then
        skip "Wine's console writes its own control codes to a terminal"
    fi
    script --version 2>/dev/null | grep -q util-linux || skip "it needs script (util-linux)"
    needs timeout "GNU coreutils"
    SHELL=$BASH timeout -k 1 "$input_wait" script -q -e -c "$(printf '%q ' "${command[@]}")" \
        /dev/null >"$out" 2>"$err"
    status=$?
    if ((status == 124 || status == 137)); then
        fail "still running after $input_wait seconds on a terminal"
    fi
    with_crlf "$here/expected_report.txt" >"$expected"
    expect_report
}

case_full_device() {
    [[ -c /dev/full ]] || skip "this system has no /dev/full"
    "${command[@]}" >/dev/full 2>"$err"
    status=$?
    expect_write_failure
}

case_closed_standard_output() {
    "${command[@]}" >&- 2>"$err"
    status=$?
    expect_write_failure
}

# Runs the program into a pipe whose reader has gone: a FIFO open for reading and writing, then
# for writing, and then no longer for reading.
into_closed_pipe() {
    rm -f "$work/pipe"
    mkfifo "$work/pipe" || exit 1
    exec 3<>"$work/pipe"
    exec 4>"$work/pipe"
    exec 3<&-
    "${command[@]}" >&4 2>"$err"
    status=$?
    exec 4>&-
}

case_closed_pipe() {
    # A signal ignored when a shell starts stays ignored for all that it runs: the program could
    # not be ended by SIGPIPE, whatever it did.
    if [[ $platform == posix && -n $(trap -p PIPE) ]]; then
        skip "SIGPIPE is ignored where this case runs, and no shell can undo that"
    fi
    into_closed_pipe
    if [[ $platform == posix ]]; then
        expect_sigpipe
        return
    fi
    # Under Wine, once in many runs on a busy machine, a good program's message went missing here
    # (status 1, nothing on standard error). Such a run is tried once more, saying so; a program
    # that stays silent still fails.
    if ((status == 1)) && [[ ! -s $err ]]; then
        echo "NOTE: $case_name: status 1 with nothing on standard error; running it once more"
        into_closed_pipe
    fi
    expect_write_failure
}

if [[ ${1-} == --list ]]; then
    declare -F | sed -n 's/^declare -f case_//p'
    exit 0
fi
(($# >= 4)) || usage "too few arguments"
case_name=$1
platform=$2
work=$3
shift 3
[[ -n $work ]] || usage "WORK is empty"
declare -F "case_$case_name" >/dev/null || usage "no case named '$case_name' (see --list)"
[[ $platform == posix || $platform == windows ]] || usage "no platform named '$platform'"
# The harness's mark on a folder that it made, and so may empty.
mark=.end_to_end_case
if [[ -e $work || -L $work ]]; then
    if [[ ! -d $work ]] || [[ ! -e $work/$mark && -n $(ls -A "$work") ]]; then
        usage "$work is not a folder that this script made (it holds no $mark), so it is left \
as it is"
    fi
fi

here=$(cd "$(dirname "$0")" && pwd)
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
mkdir -p "$work" || exit 1
: >"$work/$mark"
work=$(cd "$work" && pwd)
# Where the program runs, and its home and temporary folders: all three must stay empty.
mkdir "$work/folder" "$work/home" "$work/tmp" || exit 1
export HOME=$work/home TMPDIR=$work/tmp
cd "$work/folder" || exit 1
out=$work/out
err=$work/err
status=
expected=$work/expected
as_written "$here/expected_report.txt" >"$expected"
expected_message=$work/expected_message
as_written "$here/expected_write_failure.txt" >"$expected_message"
: >"$out"
: >"$err"

"case_$case_name"
stays_empty folder "the folder where it ran"
stays_empty home "its home folder (HOME)"
stays_empty tmp "its temporary folder (TMPDIR)"
echo "PASS: $case_name"
