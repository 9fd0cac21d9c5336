#!/usr/bin/env bash
# End-to-end checks of the built program.
# Usage: end_to_end.sh PROGRAM EXPECTED_REPORT
set -u

program=$1
expected=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/out
err=$work/err
passed=0
failed=0
skipped=0

pass() { passed=$((passed + 1)); }
fail() {
    failed=$((failed + 1))
    echo "FAIL: $1 (status $status)"
    echo "--- stdout"; cat -A "$out" 2>/dev/null
    echo "--- stderr"; cat "$err"
}

# The run printed exactly the report, nothing else, and succeeded.
expect_report() {
    if [[ $status -eq 0 ]] && cmp -s "$expected" "$out" && [[ ! -s $err ]]; then
        pass
    else
        fail "$1"
    fi
}

# The run could not write the report: status 1 and one line on stderr saying so.
expect_write_failure() {
    if [[ $status -eq 1 ]] && [[ $(wc -l <"$err") -eq 1 ]] && [[ -n $(tr -d '[:space:]' <"$err") ]]; then
        pass
    else
        fail "$1"
    fi
}

"$program" >"$out" 2>"$err"
status=$?
expect_report "plain run"

"$program" --help -x "due parole" >"$out" 2>"$err"
status=$?
expect_report "arguments are ignored"

printf 'qualcosa da leggere\n' | "$program" >"$out" 2>"$err"
status=${PIPESTATUS[1]}
expect_report "standard input is ignored"

"$program" <&- >"$out" 2>"$err"
status=$?
expect_report "closed standard input"

env -i "$program" >"$out" 2>"$err"
status=$?
expect_report "empty environment"

# Not every system has a full device (macOS has none): there the shell could not even start the
# program, so the case says it could not run instead of failing or passing.
if [[ -c /dev/full ]]; then
    : >"$out"
    "$program" >/dev/full 2>"$err"
    status=$?
    expect_write_failure "standard output on a full device"
else
    skipped=$((skipped + 1))
    echo "SKIP: standard output on a full device (this system has no /dev/full)"
fi

"$program" >&- 2>"$err"
status=$?
expect_write_failure "standard output closed"

echo "$passed passed, $failed failed, $skipped skipped"
[[ $failed -eq 0 ]]
