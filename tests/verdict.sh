# shellcheck shell=bash
# How a test script ends, sourced by each one. Its last line is its verdict, for the name that it
# sets in verdict_name (its file name until then), and its exit status goes with it:
#   PASS: NAME          status 0, from pass;
#   SKIP: NAME: why     status 77, from skip, when it cannot run here (it names the missing tool);
#   FAIL: NAME: why     status 1, from fail, after what it shows of the failure.
# Wrong arguments print the script's usage (verdict_usage) and end with status 2, from usage. A
# script that ends any other way (an exit of its own, a shell that stops early or on a form that it
# does not know) prints a FAIL line naming its status and ends with 1, and so does one whose verdict
# came from a subshell, which ends that subshell alone. Output of another program or script that a
# test shows goes through indent, so that none of its lines reads as a verdict. A script may define
# verdict_cleanup, which then runs however the script ends (SIGHUP, SIGINT and SIGTERM too), to stop
# what it started. How ctest reads the verdict is said once, at judge_by_verdict in
# tests/CMakeLists.txt.

# The scripts need bash 3.2 or later, with its arrays, compgen and job control, which another shell
# (zsh, mksh, dash; a bash built without them) lacks: each script sources this first, and this part,
# in POSIX sh, ends it at once with a FAIL line that says what its shell lacks.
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
    echo "FAIL: ${0##*/}: the tests' shell cannot run it, since $verdict_shell_lacks: they need \
bash 3.2 or later with its arrays, compgen and job control, named by -DBASH_PROGRAM=/path/to/bash"
    exit 1
fi

verdict_name=${0##*/}
verdict_usage=
verdict_status=

verdict_end() {
    local status=$?
    if declare -F verdict_cleanup >/dev/null; then
        verdict_cleanup
    fi
    [[ $status == "$verdict_status" ]] && return
    echo "FAIL: $verdict_name: it ended with status $status, without its verdict"
    exit 1
}
trap verdict_end EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'echo "FAIL: $verdict_name: its verdict came from a subshell"; verdict_status=1; exit 1' USR1

# Usage: verdict STATUS LINE: prints LINE, the verdict, and ends with STATUS.
verdict() {
    echo "$2"
    if ((BASH_SUBSHELL > 0)); then
        kill -s USR1 $$
    fi
    verdict_status=$1
    exit "$1"
}

pass() { verdict 0 "PASS: $verdict_name"; }

# Usage: skip REASON
skip() { verdict 77 "SKIP: $verdict_name: $1"; }

# Usage: fail REASON [SHOW...]: what the command SHOW shows, if given, then the FAIL line.
fail() {
    if (($# > 1)); then
        "${@:2}"
    fi
    verdict 1 "FAIL: $verdict_name: $1"
}

# Usage: usage [PROBLEM]
usage() {
    echo "usage: $verdict_usage" >&2
    [[ -z ${1-} ]] || echo "${0##*/}: $1" >&2
    verdict_status=2
    exit 2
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

# Usage: claim_work DIR: makes DIR this test's own folder, empty, and sets work to its absolute
# path. DIR must not exist yet, or be empty, or be one that a test made (it leaves .end_to_end_case
# there): any other folder is refused, so that a wrong path cannot empty a folder of sources.
claim_work() {
    local mark=.end_to_end_case
    [[ -n $1 ]] || usage "the folder for the test's files is empty"
    [[ $1 != -* ]] || usage "$1 would read as an option where a folder is expected (./$1 will do)"
    if [[ -e $1 || -L $1 ]]; then
        if [[ ! -d $1 ]] || [[ ! -e $1/$mark && -n $(ls -A "$1") ]]; then
            usage "$1 is not a folder that a test made (it holds no $mark), so it is left as it is"
        fi
    fi
    if ! { rm -rf "$1" && mkdir -p "$1" && : >"$1/$mark"; }; then
        fail "$1 could not be made"
    fi
    # shellcheck disable=SC2034 # for the script that sources this
    work=$(cd "$1" && pwd)
}
