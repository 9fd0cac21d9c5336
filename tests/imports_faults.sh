#!/usr/bin/env bash
# The imports test must fail a program that makes a call that pari_dispari must never make, naming
# that call: stand-ins built from stand_in.cpp as the checking copy of main.cpp is built, each
# judged against the baseline as the program is. Where the imports test cannot judge this build,
# this says why too. It ends as harness.sh says, for the name imports_catches_faults.
# Usage: imports_faults.sh NM BASELINE [CALL=STAND_IN]...
#   NM        the nm of the stand-ins' toolchain
#   BASELINE  the baseline's object, which makes none of these calls
#   CALL      an extended regular expression for the name of the call that STAND_IN's object makes
set -u
here=$(dirname "$0")
# shellcheck source=harness.sh
. "$here/harness.sh"
verdict_name=imports_catches_faults
verdict_usage="imports_faults.sh NM BASELINE [CALL=STAND_IN]..."
(($# >= 2)) || usage
nm=$1
baseline=$2
shift 2

missed=
for stand_in in "$@"; do
    call=${stand_in%%=*}
    object=${stand_in#*=}
    output=$("$BASH" "$here/imports.sh" "$nm" "$object" "$baseline" 2>&1)
    status=$?
    if ((status == 77)); then
        skip "${output##*SKIP: imports: }"
    elif ((status != 1)) || ! grep -q -E "^    .*($call)" <<<"$output"; then
        echo "the imports test gave status $status for $object, without naming $call:"
        indent <<<"$output"
        missed+=" $call"
    fi
done
[[ -z $missed ]] || fail "these calls got through:$missed"
pass
