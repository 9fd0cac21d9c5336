# shellcheck shell=bash
# What every test script shares, sourced by each one first: how it ends (its verdict), the folder
# of its own that it works in, and two helpers for what it shows and what it starts.
#
# A script's last line is its verdict, for the name that it sets in verdict_name (its file name
# until then), and its exit status goes with it:
#   PASS: NAME           status 0, from pass;
#   FAIL: NAME: why      status 1, from fail, after what it shows of the program's failure;
#   SKIP: NAME: why      status 77, from skip, when a tool or the host lacks what it needs (it
#                        names what), or from cannot_judge, whose reason begins "cannot judge",
#                        when this build or platform is one that it cannot see into;
#   ERROR: NAME: why     status 99, from setup_fails, when the script itself could not set up:
#                        the program was not judged, and the test fails all the same.
# Wrong arguments print the script's usage (verdict_usage) and end with status 2, from usage. A
# script that ends any other way (an exit of its own, a shell that stops early or on a form that it
# does not know) prints a FAIL line naming its status and ends with 1, and so does one whose verdict
# came from a subshell, which ends that subshell alone. Output of another program or script that a
# test shows goes through indent, so that none of its lines reads as a verdict. A script may define
# verdict_cleanup, which then runs however the script ends (SIGHUP, SIGINT and SIGTERM too), to stop
# what it started. tests/CMakeLists.txt reads the verdict words below, for ctest to judge by.

verdict_word_pass=PASS
verdict_word_fail=FAIL
verdict_word_skip=SKIP
verdict_word_error=ERROR

# The scripts need bash 3.2 or later, with its arrays, compgen and job control, which another shell
# (zsh, mksh, dash; a bash built without them) lacks: this part, in POSIX sh, ends the script at
# once with a FAIL line that says what its shell lacks.
verdict_shell_lacks=
if [ -z "${BASH_VERSION-}" ]; then
    verdict_shell_lacks="it is not bash"
elif ! (eval 'a=(1 2) && [[ ${#a[@]} == 2 ]]') >/dev/null 2>&1; then
    verdict_shell_lacks="this bash has no arrays"
elif ! (compgen -e) >/dev/null 2>&1; then
    verdict_shell_lacks="this bash has no compgen"
elif ! (set -m) >/dev/null 2>&1; then
    verdict_shell_lacks="this bash has no job control (set -m)"
fi
if [ -n "$verdict_shell_lacks" ]; then
    echo "$verdict_word_fail: ${0##*/}: the tests' shell cannot run it, since \
$verdict_shell_lacks: they need bash 3.2 or later with its arrays, compgen and job control, named \
by -DBASH_PROGRAM=/path/to/bash"
    exit 1
fi
# Matching text means the same whoever runs the tests (a Turkish locale's i and I are not each
# other's case), and the shells that a script starts read no start-up file of the runner's.
export LC_ALL=C
unset BASH_ENV ENV CDPATH

verdict_name=${0##*/}
verdict_usage=
verdict_status=
work=

verdict_end() {
    local status=$?
    if declare -F verdict_cleanup >/dev/null; then
        verdict_cleanup
    fi
    [[ $status == "$verdict_status" ]] && return
    [[ -z $work ]] || echo "(its files are in $work)"
    echo "$verdict_word_fail: $verdict_name: it ended with status $status, without its verdict"
    exit 1
}
trap verdict_end EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'echo "$verdict_word_fail: $verdict_name: its verdict came from a subshell"
verdict_status=1; exit 1' USR1

# Usage: verdict STATUS LINE: prints LINE, the verdict, and ends with STATUS. The folder that
# claim_work made goes when the script passes or skips, and stays for a look otherwise.
verdict() {
    if ((BASH_SUBSHELL > 0)); then
        echo "$2"
        kill -s USR1 $$
        exit "$1"
    fi
    if [[ -n $work ]]; then
        if (($1 == 0 || $1 == 77)); then
            cd / && rm -rf "$work"
        else
            echo "(its files are in $work)"
        fi
    fi
    echo "$2"
    verdict_status=$1
    exit "$1"
}

pass() { verdict 0 "$verdict_word_pass: $verdict_name"; }

# Usage: skip REASON
skip() { verdict 77 "$verdict_word_skip: $verdict_name: $1"; }

# Usage: cannot_judge REASON
cannot_judge() { skip "cannot judge $1"; }

# Usage: fail REASON [SHOW...]: what the command SHOW shows, if given, then the FAIL line.
fail() {
    if (($# > 1)); then
        "${@:2}"
    fi
    verdict 1 "$verdict_word_fail: $verdict_name: $1"
}

# Usage: setup_fails WHAT: WHAT could not be set up, so nothing was judged.
setup_fails() {
    verdict 99 "$verdict_word_error: $verdict_name: the test could not set up, so the program was \
not judged: $1"
}

# Usage: usage [PROBLEM]
usage() {
    echo "usage: $verdict_usage" >&2
    [[ -z ${1-} ]] || echo "${0##*/}: $1" >&2
    verdict_status=2
    exit 2
}

# Usage: claim_work PARENT: makes a new folder of this script's own in PARENT (made if need be),
# and sets work to its absolute path. Two runs at once each have their own.
claim_work() {
    local made
    [[ -n $1 ]] || usage "the folder for the test's files is empty"
    if ! { mkdir -p "$1" && made=$(mktemp -d "$1/run.XXXXXX"); }; then
        setup_fails "no folder of its own could be made in $1"
    fi
    work=$(cd "$made" && pwd) || setup_fails "$made could not be entered"
}

# Usage: stop_groups SIGNAL [GROUP...]: sends SIGNAL to each process group GROUP (a job started
# with set -m), also to those that have ended already.
stop_groups() {
    local signal=$1 group
    shift
    for group in "$@"; do
        kill -s "$signal" -- "-$group" 2>/dev/null
    done
    return 0
}

# Usage: indent: standard input with each line indented, but for valgrind's (==PID== ...), which
# ctest's memcheck reads to count the defects that valgrind found, and which no verdict begins with.
indent() { sed '/^==[0-9][0-9]*== /!s/^/    /'; }
