#!/usr/bin/env bash
# The imports test must fail a program that makes calls that pari_dispari must never make, naming
# each: STAND_IN, the faulty stand-in's object (faulty_code.cpp), built as the checking copy of
# main.cpp is, judged against the baseline as the program is. Where the imports test cannot judge
# this build, this says why too. It ends as harness.sh says, for the name imports_catches_faults.
# Usage: imports_faults.sh NM STAND_IN BASELINE CALL...
#   CALL  an extended regular expression for the name of a call that STAND_IN's object makes
set -u
here=$(dirname "$0")
# shellcheck source=harness.sh
. "$here/harness.sh"
verdict_name=imports_catches_faults
verdict_usage="imports_faults.sh NM STAND_IN BASELINE CALL..."
(($# >= 4)) || usage
nm=$1
stand_in=$2
baseline=$3
shift 3

output=$("$BASH" "$here/imports.sh" "$nm" "$stand_in" "$baseline" 2>&1)
status=$?
if ((status == 77)); then
    skip "${output##*SKIP: imports: }"
elif ((status == 99)); then
    setup_fails "the imports test could not set up: ${output##*not judged: }"
fi
missed=
for call in "$@"; do
    if ((status != 1)) || ! grep -q -E "^    .*($call)" <<<"$output"; then
        missed+=" $call"
    fi
done
[[ -z $missed ]] || fail "the imports test (status $status) did not name:$missed" \
    indent <<<"$output"
pass
