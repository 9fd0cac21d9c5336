#!/usr/bin/env bash
# One end-to-end case of the built program, run as a user would run it.
# Usage: end_to_end.sh CASE PLATFORM WORK COMMAND...
#        end_to_end.sh --list
#   CASE      one of the cases below, each a function case_CASE; --list prints their names, which
#             the build reads, so that every case is a test
#   PLATFORM  posix, or windows for a program built for Windows (CR LF line ends, no SIGPIPE)
#   WORK      a folder for the case's files, left for a look afterwards (a test killed on its
#             timeout cleans up nothing, so it belongs in the build); claim_work in verdict.sh
#             says which folders it takes
#   COMMAND   the program, after the emulator that runs it where there is one
# The program runs in WORK/folder, with its own HOME and TMPDIR in WORK: all three must stay empty.
# Standard input holds nothing unless the case gives its own. What the program must print is in
# expected_report.txt and expected_write_failure.txt beside this script. END_TO_END_INPUT_WAIT, in
# whole seconds (5 unless set), is how long a case waits for a program that may hang. The case
# ends as verdict.sh says; a failure shows what was expected against what came, standard error and
# the command, before its FAIL line.
set -u

# Usage: failed WHY [SHOW...]: the case fails, after what SHOW shows, standard error and the
# command, to run again by hand.
failed() {
    fail "$1 (status $status)" show_run "${@:2}"
}
show_run() {
    if (($# > 0)); then
        "$@"
    fi
    echo "--- stderr"
    set_off <"$err"
    echo "--- the command"
    printf '%q ' "${command[@]}"
    echo "$arguments"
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
# files, and notes its exit status and its arguments, to show with the command.
run() {
    arguments=
    if (($# > 0)); then
        arguments=$(printf '%q ' "$@")
    fi
    "${command[@]}" "$@" >"$out" 2>"$err"
    status=$?
}

# Usage: run_with NAME=VALUE...: runs the program with these in its environment, set for it alone:
# bash would take a locale for itself, and warn of one that this system lacks. Not through env:
# under memcheck, valgrind follows the shell into what it starts but not into the system's tools,
# env among them, so a program that env started would go unchecked (as it does under script and
# strace, in the terminal and files cases).
run_with() {
    # shellcheck disable=SC2163 # each argument is NAME=VALUE, to export as it stands
    (export "$@" 2>/dev/null && exec "${command[@]}") >"$out" 2>"$err"
    status=$?
}

# The run printed exactly the report, nothing else, and succeeded.
expect_report() {
    [[ $status -eq 0 ]] || failed "exit status is not 0"
    cmp -s "$expected" "$out" || failed "standard output is not the report" \
        show_difference "$expected" "$out" "standard output"
    [[ ! -s $err ]] || failed "something was written to standard error"
}

# The run was ended by SIGPIPE (status 128 + 13), silently.
expect_sigpipe() {
    [[ $status -eq 141 ]] || failed "not ended by SIGPIPE, which gives status 141"
    [[ ! -s $err ]] || failed "something was written to standard error"
}

# The run could not write the report: status 1, and standard error says exactly that.
expect_write_failure() {
    [[ $status -eq 1 ]] || failed "exit status is not 1"
    cmp -s "$expected_message" "$err" || failed "standard error is not the write failure message" \
        show_difference "$expected_message" "$err" "standard error"
}

# Usage: stays_empty PLACE WHAT: fails if the program left files in WORK/PLACE, which is WHAT.
stays_empty() {
    local left
    left=$(ls -A "$work/$1")
    [[ -z $left ]] || failed "it left files in $2: $left"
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

# Usage: bounded COMMAND...: runs COMMAND with standard input open and silent, as at a terminal
# where nobody types (a FIFO that this shell holds open for writing too), its output in files, and
# notes its status. COMMAND runs in a process group of its own, and a watchdog stops that group
# (SIGTERM, then SIGKILL a second later) once it has run for input_wait seconds: then the case
# fails. Whatever is left of that group when COMMAND ends is stopped too.
bounded() {
    local program watchdog
    mkfifo "$work/silent_input" || failed "no FIFO could be made in $work"
    exec 3<>"$work/silent_input"
    set -m
    "$@" <&3 >"$out" 2>"$err" &
    program=$!
    (sleep "$input_wait" && : >"$work/stopped" && kill -s TERM -- "-$program" && sleep 1 &&
        kill -s KILL -- "-$program") </dev/null >/dev/null 2>&1 &
    watchdog=$!
    set +m
    running_groups="$program $watchdog"
    # bash 3.2 reports a job ended by a signal on its standard error, which is not the program's.
    { wait "$program"; } 2>/dev/null
    status=$?
    verdict_cleanup
    { wait "$watchdog"; } 2>/dev/null
    exec 3<&-
    rm -f "$work/silent_input"
    if [[ -e $work/stopped ]]; then
        failed "still running after $input_wait seconds, with standard input open and silent"
    fi
}

# The process groups that bounded started and that may still run, stopped however the case ends.
running_groups=
verdict_cleanup() {
    local group
    for group in $running_groups; do
        kill -s KILL -- "-$group" 2>/dev/null
    done
    running_groups=
}

case_open_standard_input() {
    # A program that waited for its input would hang.
    bounded "${command[@]}"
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
    # write numbers its way. The English one is made here where localedef can (LOCPATH points the
    # program at it), since a system may have none; macOS ships one, and has no localedef.
    run_with LANG=C.UTF-8 LC_ALL=C.UTF-8
    expect_report
    local made=$work/locales english
    mkdir "$made" || failed "$made could not be made"
    if localedef -i en_US -f UTF-8 "$made/en_US.UTF-8" >/dev/null 2>&1 &&
        [[ -e $made/en_US.UTF-8/LC_MESSAGES ]]; then
        run_with LOCPATH="$made" LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 LANGUAGE=en_US:en
    else
        english=$(locale -a 2>/dev/null | grep -i -x -E 'en_US\.utf-?8' | head -n 1)
        [[ -n $english ]] || skip "it needs an English locale: en_US.UTF-8 installed, or \
localedef to make it (on Debian, package locales)"
        run_with LANG="$english" LC_ALL="$english" LANGUAGE=en_US:en
    fi
    expect_report
}

case_unknown_locale() {
    # A locale that this system does not have, which could make a program that took it abort.
    run_with LANG=xx_XX.UTF-8 LC_ALL=xx_XX.UTF-8
    expect_report
}

case_terminal() {
    # A terminal, as for anyone who runs the program by hand, with a TERM that names one that
    # can do more than print, and on which nobody types: script runs the program on one, whose
    # line discipline ends each line with CR LF. It takes util-linux's arguments or BSD's (macOS),
    # and gives the program's status either way.
    if [[ $platform == windows ]]; then
        skip "Wine's console writes its own control codes to a terminal"
    fi
    local on_terminal
    if script --version 2>/dev/null | grep -q util-linux; then
        on_terminal=(script -q -e -c "$(printf '%q ' "${command[@]}")" /dev/null)
    elif script -q /dev/null true >/dev/null 2>&1; then
        on_terminal=(script -q /dev/null "${command[@]}")
    else
        skip "it needs script, util-linux's or BSD's"
    fi
    TERM=xterm-256color SHELL=$BASH bounded "${on_terminal[@]}"
    with_crlf "$here/expected_report.txt" >"$expected"
    expect_report
}

case_files() {
    # The files that the program opens, which strace sees: the dynamic loader's cache and the
    # libraries that it loads, and what a sanitizer's runtime reads of the process, but nothing of
    # the user's or the system's. LeakSanitizer cannot run under strace, so it is off here.
    if [[ $platform == windows ]]; then
        skip "Wine opens files of its own"
    fi
    needs strace "Linux; on Debian, package strace"
    strace -o /dev/null true 2>/dev/null || skip "strace cannot trace a program here"
    local allowed='/etc/ld\.so\.(cache|preload)|.*/[^/]+\.so(\.[0-9]+)*' opened
    allowed+='|/proc/self/(cmdline|environ|maps)'
    (export ASAN_OPTIONS=detect_leaks=0 && exec strace -f -qq -o "$work/opened" \
        -e trace=open,openat,openat2,creat -- "${command[@]}") >"$out" 2>"$err"
    status=$?
    expect_report
    opened=$(sed -n 's/^[0-9]* *[a-z0-9]*([^"]*"\([^"]*\)".*/\1/p' "$work/opened" |
        grep -v -x -E "$allowed" | sort -u | tr '\n' ' ')
    [[ -z $opened ]] || failed "it opened these files: ${opened% }"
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
    mkfifo "$work/pipe" || failed "no FIFO could be made in $work"
    exec 3<>"$work/pipe"
    exec 4>"$work/pipe"
    exec 3<&-
    "${command[@]}" >&4 2>"$err"
    status=$?
    exec 4>&-
}

case_closed_pipe() {
    # A signal ignored when a shell starts stays ignored for all that it runs: the program could
    # not be ended by SIGPIPE, whatever it did. A shell that sends itself one shows it (bash 3.2's
    # trap -p does not).
    if [[ $platform == posix ]]; then
        "$BASH" -c 'kill -s PIPE $$'
        (($? == 141)) || skip "SIGPIPE is ignored where this case runs, and no shell can undo that"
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
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=verdict.sh
. "$here/verdict.sh"
verdict_usage="end_to_end.sh CASE posix|windows WORK COMMAND...
       end_to_end.sh --list"
(($# >= 4)) || usage "too few arguments"
declare -F "case_$1" >/dev/null || usage "no case named '$1' (see --list)"
[[ $2 == posix || $2 == windows ]] || usage "no platform named '$2'"
case_name=$1
verdict_name=$case_name
platform=$2
status=
arguments=
claim_work "$3"
shift 3
input_wait=${END_TO_END_INPUT_WAIT:-5}

# The program runs in an empty folder of its own, so a relative path in COMMAND is made absolute
# first.
command=()
for word in "$@"; do
    if [[ $word == */* && $word != /* ]]; then
        word=$PWD/$word
    fi
    command+=("$word")
done

exec </dev/null

mkdir "$work/folder" "$work/home" "$work/tmp" || failed "the case's folders could not be made"
export HOME=$work/home TMPDIR=$work/tmp
cd "$work/folder" || failed "the case's folder could not be entered"
out=$work/out
err=$work/err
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
pass
