#!/usr/bin/env bash
# The imports test must fail a program that makes a call that pari_dispari must never make, naming
# that call, and pass one that imports only what pari_dispari needs: stand-ins built from
# imports_stand_in.cpp, with the build's own compiler and flags. Where the imports test cannot judge
# this build (it skips), this says why too. It ends as verdict.sh says, for the name
# imports_catches_faults.
# Usage: imports_faults.sh NM HARMLESS [CALL=STAND_IN]...
#   NM        the nm of the stand-ins' toolchain
#   HARMLESS  the stand-in that imports only what pari_dispari needs
#   CALL      an extended regular expression for the name of the call that STAND_IN makes
set -u
here=$(dirname "$0")
# shellcheck source=verdict.sh
. "$here/verdict.sh"
verdict_name=imports_catches_faults
verdict_usage="imports_faults.sh NM HARMLESS [CALL=STAND_IN]..."
(($# >= 2)) || usage
nm=$1
harmless=$2
shift 2

output=$("$BASH" "$here/imports.sh" "$nm" "$harmless" 2>&1)
case $? in
0) ;;
77) skip "the imports test cannot judge this build: ${output##*SKIP: imports: }" ;;
*) fail "the imports test failed a stand-in that imports only what is needed" \
    indent <<<"$output" ;;
esac

missed=
for stand_in in "$@"; do
    call=${stand_in%%=*}
    program=${stand_in#*=}
    output=$("$BASH" "$here/imports.sh" "$nm" "$program" 2>&1)
    status=$?
    if ((status != 1)) || ! grep -q -E "^    .*($call)" <<<"$output"; then
        echo "the imports test gave status $status for $program, without naming $call:"
        indent <<<"$output"
        missed+=" $call"
    fi
done
[[ -z $missed ]] || fail "these calls got through:$missed"
pass
