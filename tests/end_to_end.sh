#!/usr/bin/env bash
# One end-to-end case of the built program, run as a user would run it.
# Usage: end_to_end.sh [OPTION VALUE]... CASE PLATFORM WORK COMMAND...
#        end_to_end.sh --list
#   --input-wait       how long a case waits for a program that may hang, in whole seconds (5)
#   --english-locales  a folder that holds en_US.UTF-8 made by localedef, for the real_locales
#                      case to use instead of making its own
#   --baseline         a harmless program built and linked as the program is (tests/stand_in.cpp),
#                      run in the place of COMMAND's last word: what it names to the system,
#                      leaves behind and holds in its strings is what the build adds to any
#                      program, and is allowed for (without it, nothing is, and the files case
#                      skips)
#   --objects          two values: the baseline's object and the program's, for the files that
#                      the build writes beside each object (GCC's coverage: NAME.gcda)
#   CASE      one of the cases below, each a function case_CASE; --list prints their names, which
#             the build reads, so that every case is a test
#   PLATFORM  posix, or windows for a program built for Windows (CR LF line ends, no SIGPIPE)
#   WORK      a folder in which the case makes one of its own (claim_work in harness.sh), removed
#             when it passes or skips and left for a look otherwise
#   COMMAND   the program, after the emulator that runs it where there is one
# The program runs in a folder of its own, with its own HOME and TMPDIR: all three must stay
# empty. Its environment is those two and what the case sets, nothing of the runner's but the
# dynamic loader's variables (LD_*, DYLD_*), without which a program built against a library
# outside the system could not start, and which the program's own code never reads; standard
# input holds nothing unless the case gives its own. What the program must print is in
# expected_report.txt and expected_write_failure.txt beside this script. The case ends as
# harness.sh says; a failure shows what was expected against what came, standard error and the
# command, before its FAIL line.
# shellcheck disable=SC2317 # its cases run by a name that is made ("case_$case_name")
set -u
here=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd)
# shellcheck source=harness.sh
. "$here/harness.sh"

# Usage: show_run [SHOW...]: what SHOW shows, then standard error and the command, to run again by
# hand.
show_run() {
    if (($# > 0)); then
        "$@"
    fi
    echo "--- stderr"
    indent <"$err"
    echo "--- the command, run in $work/folder as ../program (a link to $program_found)"
    printf '%q ' "$program_given" "${command[@]:1}"
    echo "$arguments"
}

# Usage: run_fails WHY [SHOW...]: the case fails, after what show_run shows. Under memcheck,
# valgrind's lines (==PID== ...) on standard error are left as they are, for ctest to count the
# defects, and the FAIL line names it.
run_fails() {
    local found_by=
    if grep -q '^==[0-9][0-9]*== ' "$err"; then
        found_by="; valgrind reported errors or leaks, shown above"
    fi
    fail "$1 (status $status)$found_by" show_run "${@:2}"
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

# Usage: unexport_all: no variable of this shell's is passed on any longer, but the dynamic
# loader's.
unexport_all() {
    local exported name
    exported=$(compgen -e) || setup_fails "this bash cannot list its environment (compgen -e)"
    for name in $exported; do
        # shellcheck disable=SC2163 # the variable that it names
        case $name in
        LD_* | DYLD_*) ;;
        *) export -n "$name" ;;
        esac
    done
}

# Usage: wine_lost_it: whether the last run was one that Wine lost. Under Wine, once in many runs
# on a busy machine, a good program ended with status 1 and wrote nothing at all, neither its
# report nor a message. Such a run is to be tried once more, which this says; a program that stays
# silent still fails.
wine_lost_it() {
    [[ $platform == windows ]] && ((status == 1)) && [[ ! -s $out && ! -s $err ]] || return 1
    echo "NOTE: $case_name: status 1 and nothing written, as when Wine loses a run; once more"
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
    if wine_lost_it; then
        "${command[@]}" "$@" >"$out" 2>"$err"
        status=$?
    fi
}

# Usage: run_with NAME=VALUE...: runs the program with these in its environment, set for it alone:
# bash would take a locale for itself, and warn of one that this system lacks. Not through env:
# under memcheck, valgrind follows the shell into what it starts but not into the system's tools,
# env among them, so a program that env started would go unchecked (as it does under script and
# strace, in the terminal and files cases). Nor by exec, which bash does with the program's whole
# path, which valgrind skips too: a subshell that sets what the program needs, then runs it, is
# how every case that needs one starts it.
run_with() {
    # shellcheck disable=SC2163 # each argument is NAME=VALUE, to export as it stands
    (export "$@" 2>/dev/null && "${command[@]}") >"$out" 2>"$err"
    status=$?
    if wine_lost_it; then
        # shellcheck disable=SC2163 # as above
        (export "$@" 2>/dev/null && "${command[@]}") >"$out" 2>"$err"
        status=$?
    fi
}

# Usage: program_stderr: standard error as the program wrote it. Under memcheck (valgrind's
# preload in this shell's environment), valgrind writes notes of its own there on some builds (on
# debug information that it cannot read, say): the lines that it writes for a plain run of the
# program, with their process numbers, are left out. Its findings (==PID== ...) always stay, and
# fail the case by their status.
program_stderr() {
    if [[ ${LD_PRELOAD-} != *vgpreload* ]]; then
        cat "$err"
        return
    fi
    local notes=$work/valgrind_notes
    if [[ ! -e $notes ]]; then
        "${command[@]}" </dev/null >/dev/null 2>"$notes.run"
        sed -e '/^==[0-9][0-9]*== /d' -e 's/^--[0-9][0-9]*--/--PID--/' "$notes.run" >"$notes"
    fi
    sed 's/^--[0-9][0-9]*--/--PID--/' "$err" | grep -v -x -F -f "$notes"
}

# Usage: expect_report [EXPECTED]: the run printed exactly the report (EXPECTED, or the one for
# the platform), nothing else, and succeeded.
expect_report() {
    local report=${1-$expected}
    [[ $status -eq 0 ]] || run_fails "exit status is not 0"
    cmp -s "$report" "$out" || run_fails "standard output is not the report" \
        show_difference "$report" "$out" "standard output"
    [[ -z $(program_stderr) ]] || run_fails "something was written to standard error"
}

# The run was ended by SIGPIPE (status 128 + 13), silently.
expect_sigpipe() {
    [[ $status -eq 141 ]] || run_fails "not ended by SIGPIPE, which gives status 141"
    [[ -z $(program_stderr) ]] || run_fails "something was written to standard error"
}

# The run could not write the report: status 1, and standard error says exactly that.
expect_write_failure() {
    [[ $status -eq 1 ]] || run_fails "exit status is not 1"
    program_stderr >"$work/program_stderr"
    cmp -s "$expected_message" "$work/program_stderr" ||
        run_fails "standard error is not the write failure message" \
        show_difference "$expected_message" "$work/program_stderr" "standard error"
}

# Usage: stays_empty PLACE WHAT: fails if the program left files in WORK/PLACE, which is WHAT,
# other than those that the baseline left in its own.
stays_empty() {
    local left name
    for name in $baseline_left; do
        if [[ $name == "$1/"* ]]; then
            rm -rf "${work:?}/$name"
        fi
    done
    left=$(ls -A "$work/$1")
    [[ -z $left ]] || run_fails "it left files in $2: $left"
}

# Usage: run_baseline [COMMAND...]: runs the baseline as the case runs the program, under COMMAND
# (strace, say) if given, in folders of its own, and sets baseline_left to what it left there
# (folder/NAME, home/NAME, tmp/NAME). Without a baseline, it runs nothing.
baseline_left=
run_baseline() {
    [[ ${#baseline_command[@]} -gt 0 ]] || return 0
    local place name
    for place in folder home tmp; do
        rm -rf "${work:?}/baseline/$place"
        mkdir "$work/baseline/$place" || setup_fails "the baseline's folders could not be made"
    done
    # shellcheck disable=SC2030 # for the baseline alone
    (cd "$work/baseline/folder" && export HOME=$work/baseline/home TMPDIR=$work/baseline/tmp &&
        "$@" "${baseline_command[@]}") >/dev/null 2>&1
    baseline_left=
    for place in folder home tmp; do
        while IFS= read -r name; do
            [[ -z $name ]] || baseline_left+=" $place/$name"
        done < <(ls -A "$work/baseline/$place")
    done
}

case_plain() {
    run
    expect_report
}

# main takes no parameters (the unit tests prove its type), and the object tests prove that nothing
# of the program's runs before it or reaches the environment, argv or the process's own files
# otherwise: no argument can reach the program. These cases sample what users type all the same,
# each flag alone, since a program may look only at its first argument; every single letter in
# two cases of their own, which run side by side.
# Usage: each_alone ARGUMENT...: the report, with each ARGUMENT alone.
each_alone() {
    local argument
    for argument in "$@"; do
        run "$argument"
        expect_report
    done
}

case_arguments() {
    # An option with its value after =, a number, a word, the end of options; options with their
    # value, since a program may look only at a pair; then all of them at once.
    each_alone --version --help --lunghezza=4 4 parola -- "due parole"
    run --bound 3
    expect_report
    run -n 3
    expect_report
    run --version --help -h -v -q "due parole" --bound 3 -n 3
    expect_report
}

case_lower_case_options() {
    each_alone -{a..z}
}

case_upper_case_options() {
    each_alone -{A..Z}
}

case_standard_input() {
    # Input through a pipe or a here-string, and from a regular file, which a program may read
    # alone (or seek in).
    run <<<'qualcosa da leggere'
    expect_report
    echo 'qualcosa da leggere' >"$work/input"
    run <"$work/input"
    expect_report
}

# The process groups that bounded started and that may still run, stopped however the case ends.
running_groups=
verdict_cleanup() {
    # shellcheck disable=SC2086 # one group a word
    stop_groups KILL $running_groups
    running_groups=
}

# Usage: bounded COMMAND...: runs COMMAND with standard input open and silent, as at a terminal
# where nobody types (a FIFO that this shell holds open for writing too), its output in files, and
# notes its status. COMMAND runs in a process group of its own, and a watchdog stops that group
# (SIGTERM, then SIGKILL a second later) once it has run for input_wait seconds: then the case
# fails. Whatever is left of that group when COMMAND ends is stopped too.
bounded() {
    local program watchdog
    mkfifo "$work/silent_input" || setup_fails "no FIFO could be made in $work (mkfifo)"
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
        run_fails "still running after $input_wait seconds, with standard input open and silent"
    fi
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

case_common_variables() {
    # Variables that command-line programs commonly read, each set to change such a program's
    # output: its width, colours, language, time zone, conformance and verbosity.
    run_with COLUMNS=20 LINES=2 NO_COLOR=1 CLICOLOR_FORCE=1 FORCE_COLOR=3 TERM=xterm-256color \
        LANGUAGE=en LC_MESSAGES=en_US.UTF-8 TZ=Pacific/Kiritimati POSIXLY_CORRECT=1 DEBUG=1 \
        VERBOSE=1
    expect_report
}

# Usage: strings_of FILE: what FILE's strings could name as variables, one a line: what stands
# between two NULs, line ends or double quotes (as a C string or a shell's does).
strings_of() {
    # shellcheck disable=SC2020 # a line end for each, as POSIX's tr wants
    tr '\0"' '\n\n' <"$1" | grep -a -x -E '_*[A-Z][A-Z0-9_]*(=[[:print:]]*)?' | sort -u
}

# Usage: program_variables: sets variables to every variable that the program's own strings could
# name, a NAME alone to 1, then each NAME=VALUE as it stands, for one run, since a program that
# read them would need their names. Its strings are those of the last word of the command that
# names a file; those that the baseline's file holds too are the build's (the C library's, a
# runtime's or the C++ library's, where the build carries them inside).
program_variables() {
    local word file='' names line
    for word in "${command[@]}"; do
        if [[ -f $word ]]; then
            file=$word
        fi
    done
    [[ -n $file ]] || setup_fails "no word of the command names the program's file"
    names=$(strings_of "$file")
    if [[ -n $baseline_file && -n $names ]]; then
        names=$(comm -23 <(echo "$names") <(strings_of "$baseline_file"))
    fi
    variables=(PARI_DISPARI_NAMED=1) # one of its own, so that the list is never empty
    while IFS= read -r line; do
        [[ -z $line ]] || variables+=("$line=1")
    done < <(grep -v '=' <<<"$names")
    while IFS= read -r line; do
        [[ -z $line ]] || variables+=("$line")
    done < <(grep '=' <<<"$names")
}

case_named_variables() {
    program_variables
    run_with "${variables[@]}"
    expect_report
}

# Usage: on_terminal COMMAND...: runs COMMAND as bounded does, on a terminal, as for anyone who
# runs the program by hand, with a TERM that names one that can do more than print, and on which
# nobody types: script runs it on one, whose line discipline ends each line with CR LF (the report
# in expected_on_terminal). script takes util-linux's arguments or BSD's (macOS), and gives the
# program's status either way. Where there is no such script, it returns 1 and runs nothing; under
# Wine, the case cannot judge.
on_terminal() {
    local terminal
    if [[ $platform == windows ]]; then
        cannot_judge "a terminal under Wine, whose console writes its own control codes"
    fi
    if script --version 2>/dev/null | grep -q util-linux; then
        terminal=(script -q -e -c "$(printf '%q ' "$@")" /dev/null)
    elif script -q /dev/null true >/dev/null 2>&1; then
        terminal=(script -q /dev/null "$@")
    else
        return 1
    fi
    TERM=xterm-256color SHELL=$BASH bounded "${terminal[@]}"
}

case_named_variables_on_terminal() {
    # Where a program may change its report by what a variable says (such as COLORTERM): through
    # env, since script runs a command, not a shell's function.
    program_variables
    on_terminal env "${variables[@]}" "${command[@]}" ||
        skip "it needs script, util-linux's or BSD's"
    expect_report "$expected_on_terminal"
}

case_empty_environment() {
    # Every variable unexported (but the loader's), not env -i nor exec -c, for the reasons that
    # run_with gives (bash still passes its _ on).
    (unexport_all && "${command[@]}") >"$out" 2>"$err"
    status=$?
    expect_report
}

case_real_locales() {
    # Real locales, in which a program that took the user's locale would speak its language or
    # write numbers its way. The English one is the build's (--english-locales), or made here
    # where localedef can (LOCPATH points the program at it), since a system may have none; macOS
    # ships one, and has no localedef. C.UTF-8 only where the system has it: elsewhere it is an
    # unknown locale, the next case's.
    if locale -a 2>/dev/null | grep -q -i -x -E 'c\.utf-?8'; then
        run_with LANG=C.UTF-8 LC_ALL=C.UTF-8
        expect_report
    fi
    local made=$english_locales english
    if [[ ! -e $made/en_US.UTF-8/LC_MESSAGES ]]; then
        made=$work/locales
        mkdir "$made" || setup_fails "$made could not be made"
        localedef -i en_US -f UTF-8 "$made/en_US.UTF-8" >/dev/null 2>&1
    fi
    if [[ -e $made/en_US.UTF-8/LC_MESSAGES ]]; then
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
    on_terminal "${command[@]}" || skip "it needs script, util-linux's or BSD's"
    expect_report "$expected_on_terminal"
}

# Usage: traced_paths FILE: the paths that the system calls traced in FILE name, one a line. An
# empty path is a stat of an open file.
traced_paths() {
    sed -n 's/^[0-9]* *[a-z0-9_]*([^"]*"\([^"]*\)".*/\1/p' "$1" | sed '/^$/d' | sort -u
}

# Usage: as_named_by_program: each path on standard input that the baseline named, as the program
# would name it: in its own folders and beside its own object, not the baseline's.
as_named_by_program() {
    local path
    while IFS= read -r path; do
        case $path in
        "$work/baseline/"*) echo "$work/${path#"$work/baseline/"}" ;;
        "$baseline_object_base"*) echo "$program_object_base${path#"$baseline_object_base"}" ;;
        *) echo "$path" ;;
        esac
    done
}

case_files() {
    # Every path that the program names to the system, which strace sees (each call of its %file
    # class: opening, stat, access, mkdir, readlink, execve, ...): the program itself, and what
    # the baseline names too, run the same way (the dynamic loader's cache and libraries, a
    # sanitizer's reads of the process, an emulator's own files), but nothing else of the user's
    # or the system's. LeakSanitizer cannot run under strace, so it is off here.
    if [[ $platform == windows ]]; then
        cannot_judge "the files of a program under Wine, which opens files of its own"
    fi
    ((${#baseline_command[@]} > 0)) || skip "it needs --baseline, without which the paths that \
the build names cannot be told from the program's"
    needs strace "Linux; on Debian, package strace"
    strace -o /dev/null -- "$BASH" -c : 2>/dev/null || skip "strace cannot trace a program here"
    local tracing=(env ASAN_OPTIONS=detect_leaks=0 LSAN_OPTIONS=detect_leaks=0 strace -f -qq
        -e trace=%file -o)
    local allowed touched
    run_baseline "${tracing[@]}" "$work/baseline_paths" --
    # The program's own file, as started and as given (under an emulator, its last word); and what
    # the baseline names in its own folders and object, named the same way by the program in its
    # own.
    allowed=$(printf '%s\n' ../program "$work/program" "$program_found" \
        "${command[${#command[@]} - 1]}"
        if [[ -e $work/baseline_paths ]]; then
            traced_paths "$work/baseline_paths" | as_named_by_program
        fi)
    ("${tracing[@]}" "$work/paths" -- "${command[@]}") >"$out" 2>"$err"
    status=$?
    expect_report
    # A number in a path that the baseline names stands for any (a process's: tsan.rodata.PID).
    sed -e 's#[]\$*.^[|()?+{}]#\\&#g' -e 's#[0-9][0-9]*#[0-9]+#g' <<<"$allowed" >"$work/allowed"
    touched=$(traced_paths "$work/paths" | grep -v -x -E -f "$work/allowed" | tr '\n' ' ')
    [[ -z $touched ]] || run_fails "it named these paths to the system: ${touched% }"
}

# Usage: into_small_file ROOM STDERR: runs the program with standard output a file that takes
# ROOM more bytes (at most 1024) and then no more: filled to 1 MiB - ROOM bytes, opened to append,
# under a file size limit of 1 MiB with SIGXFSZ ignored, so that a write past it fails with EFBIG
# (a limit that leaves room for what a runtime writes at exit, such as coverage's counts). With
# STDERR pipe, standard error goes through a pipe to a file outside that limit; with same, into
# that file too. bash in POSIX mode counts the limit in 512-byte blocks, not 1024-byte ones.
into_small_file() {
    local blocks=1024
    if [[ -o posix ]]; then
        blocks=2048
    fi
    small_file=$work/small_file
    if ! { dd if=/dev/zero of="$small_file" bs=1024 count=1023 &&
        dd if=/dev/zero bs=1 count=$((1024 - $1)) >>"$small_file"; } 2>/dev/null; then
        setup_fails "$small_file could not be filled (dd)"
    fi
    if [[ $2 == same ]]; then
        (trap '' XFSZ && ulimit -f "$blocks" && "${command[@]}" >>"$small_file" 2>&1)
        status=$?
    else
        (trap '' XFSZ && ulimit -f "$blocks" && "${command[@]}" >>"$small_file") 2>&1 |
            cat >"$err"
        status=${PIPESTATUS[0]}
    fi
}

case_full_device() {
    # Standard output on a device that is always full, or where there is none (macOS), a file that
    # cannot grow.
    if [[ -c /dev/full ]]; then
        "${command[@]}" >/dev/full 2>"$err"
        status=$?
    else
        into_small_file 0 pipe
    fi
    expect_write_failure
}

case_second_line_fails() {
    # Standard output that takes the first line and fails on the second: the failure of the last
    # write must count as much as that of the first.
    local first_line
    first_line=$(head -n 1 "$expected" | wc -c)
    into_small_file $((first_line)) pipe
    expect_write_failure
    head -n 1 "$expected" >"$work/first_line"
    tail -c "$((first_line))" "$small_file" >"$out"
    cmp -s "$work/first_line" "$out" || run_fails "the first line was not written before the \
second failed" show_difference "$work/first_line" "$out" "the file's end"
}

case_both_outputs_fail() {
    # Standard output and standard error both on a full device (or files that cannot grow): the
    # failure can be told by the exit status alone, which must still be 1.
    if [[ -c /dev/full ]]; then
        "${command[@]}" >/dev/full 2>/dev/full
        status=$?
    else
        into_small_file 0 same
    fi
    [[ $status -eq 1 ]] || run_fails "exit status is not 1"
}

case_closed_standard_output() {
    "${command[@]}" >&- 2>"$err"
    status=$?
    expect_write_failure
}

# Usage: into_closed_pipe [ignoring_sigpipe]: runs the program into a pipe whose reader has gone:
# a FIFO open for reading and writing, then for writing, and then no longer for reading. With
# ignoring_sigpipe, the program starts with SIGPIPE ignored.
into_closed_pipe() {
    rm -f "$work/pipe"
    mkfifo "$work/pipe" || setup_fails "no FIFO could be made in $work (mkfifo)"
    exec 3<>"$work/pipe"
    exec 4>"$work/pipe"
    exec 3<&-
    if [[ ${1-} == ignoring_sigpipe ]]; then
        (trap '' PIPE && "${command[@]}") >&4 2>"$err"
    else
        "${command[@]}" >&4 2>"$err"
    fi
    status=$?
    exec 4>&-
}

case_ignored_sigpipe() {
    # A parent may leave SIGPIPE ignored for what it starts: then a pipe whose reader has gone is a
    # write that fails (EPIPE), to be reported as any other.
    if [[ $platform == windows ]]; then
        cannot_judge "an ignored SIGPIPE on Windows, which has none: closed_pipe is this case there"
    fi
    into_closed_pipe ignoring_sigpipe
    expect_write_failure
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
    if wine_lost_it; then
        into_closed_pipe
    fi
    expect_write_failure
}

if [[ ${1-} == --list ]]; then
    # Each a line of its own after "case: ", which the build reads (not any other line).
    cases=$(declare -F | sed -n 's/^declare -f case_/case: /p')
    [[ -n $cases ]] || setup_fails "this bash lists no cases (declare -F)"
    echo "$cases"
    verdict_status=0
    exit 0
fi
verdict_usage="end_to_end.sh [--input-wait SECONDS] [--english-locales DIR] [--baseline PROGRAM] \
[--objects BASELINE_OBJECT PROGRAM_OBJECT] CASE PLATFORM WORK COMMAND...
       end_to_end.sh --list"
input_wait=5
english_locales=
baseline=
baseline_object_base=
program_object_base=
while [[ ${1-} == --* ]]; do
    [[ $1 != --help ]] || usage
    (($# >= 2)) || usage "$1 needs a value"
    case $1 in
    --input-wait) input_wait=$2 ;;
    --english-locales) english_locales=$2 ;;
    --baseline) baseline=$2 ;;
    --objects)
        (($# >= 3)) || usage "$1 needs two values"
        # The name of an object without its extension, to which the build adds its own.
        baseline_object_base=${2%.*}
        program_object_base=${3%.*}
        shift
        ;;
    *) usage "no option $1" ;;
    esac
    shift 2
done
[[ $input_wait =~ ^[1-9][0-9]*$ ]] || usage "--input-wait takes whole seconds, not '$input_wait'"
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
out=$work/out
err=$work/err
: >"$out"
: >"$err"

# Usage: absolute WORD: WORD, made absolute if it is a relative path (one with a slash), since
# the program runs in a folder of its own. A Windows drive path, as CMake writes one, is absolute.
absolute() {
    case $1 in
    /* | [A-Za-z]:[/\\]*) echo "$1" ;;
    */*) echo "$PWD/$1" ;;
    *) echo "$1" ;;
    esac
}
if [[ -n $english_locales ]]; then
    english_locales=$(absolute "$english_locales")
fi
command=()
for word in "$@"; do
    command+=("$(absolute "$word")")
done
# The baseline is the command with the baseline in its last word's place, run the same way.
baseline_command=()
baseline_file=
if [[ -n $baseline ]]; then
    baseline_command=("${command[@]}")
    baseline_command[${#command[@]} - 1]=$(absolute "$baseline")
    if [[ -f ${baseline_command[${#command[@]} - 1]} ]]; then
        baseline_file=${baseline_command[${#command[@]} - 1]}
    fi
fi
# A program named without a folder is the one that PATH finds.
program_given=${command[0]}
program_found=$(command -v "$program_given") ||
    setup_fails "there is no program $program_given to run: build it first"
# It is run as ../program, a link to it: under memcheck, valgrind checks what is started by a
# relative path alone (its options in CMakeLists.txt), and the shell starts every other program,
# wherever it is, by an absolute one. The baseline is started by an absolute one, unchecked.
ln -s "$program_found" "$work/program" ||
    setup_fails "no link to the program could be made in $work"
command[0]=../program
if [[ -n $baseline ]]; then
    baseline_found=$(command -v "${baseline_command[0]}") ||
        setup_fails "there is no baseline ${baseline_command[0]} to run: build it first"
    if ! { mkdir "$work/baseline" && ln -s "$baseline_found" "$work/baseline/program"; }; then
        setup_fails "no link to the baseline could be made in $work/baseline"
    fi
    baseline_command[0]=$work/baseline/program
fi

# Nothing of the runner's environment reaches the program, nor the tools, but what is set below.
unexport_all
exec </dev/null

mkdir "$work/folder" "$work/home" "$work/tmp" || setup_fails "the case's folders could not be made"
# shellcheck disable=SC2031 # the baseline's are its own
export HOME=$work/home TMPDIR=$work/tmp
cd "$work/folder" || setup_fails "the case's folder could not be entered"
expected=$work/expected
as_written "$here/expected_report.txt" >"$expected"
expected_on_terminal=$work/expected_on_terminal
with_crlf "$here/expected_report.txt" >"$expected_on_terminal"
expected_message=$work/expected_message
as_written "$here/expected_write_failure.txt" >"$expected_message"

"case_$case_name"
# What the baseline leaves where it runs is the build's (a profiler's gmon.out or default.profraw).
if [[ $case_name != files ]]; then
    run_baseline
fi
stays_empty folder "the folder where it ran"
stays_empty home "its home folder (HOME)"
stays_empty tmp "its temporary folder (TMPDIR)"
pass
