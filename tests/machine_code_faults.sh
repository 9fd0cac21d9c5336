#!/usr/bin/env bash
# The machine code test must fail a program whose own code holds each instruction that it denies
# on this processor, a constructor that reads envp and an executable stack, naming each: STAND_IN,
# the faulty stand-in's object (faulty_code.cpp), built as the checking copy of main.cpp is. Where
# the test cannot judge this build, this says why too. It ends as harness.sh says, for the name
# machine_code_catches_faults.
# Usage: machine_code_faults.sh OBJDUMP STAND_IN BASELINE
set -u
here=$(dirname "$0")
# shellcheck source=harness.sh
. "$here/harness.sh"
verdict_name=machine_code_catches_faults
verdict_usage="machine_code_faults.sh OBJDUMP STAND_IN BASELINE"
(($# == 3)) || usage
objdump=$1
stand_in=$2

output=$("$BASH" "$here/machine_code.sh" "$@" 2>&1)
status=$?
if ((status == 77)); then
    skip "${output##*SKIP: machine_code: }"
elif ((status == 99)); then
    setup_fails "the machine code test could not set up: ${output##*not judged: }"
fi
# The stand-in's functions named after what they hold: denied_NAME holds the instruction NAME.
denied=$("$objdump" -d -C "$stand_in" | sed -n 's/^[0-9a-fA-F]* <.*::denied_\([a-z_]*\)()>:$/\1/p')
[[ -n $denied ]] ||
    cannot_judge "this processor: $stand_in holds no instruction of the list for it"
expected=("constructors: ")
while IFS= read -r name; do
    expected+=("$name in (anonymous namespace)::denied_$name()")
done <<<"$denied"
# An ELF object's note asks for the stack; other formats have none.
if "$objdump" -h "$stand_in" | grep -q '\.note\.GNU-stack'; then
    expected+=("an executable stack")
fi
missed=
for what in "${expected[@]}"; do
    if ((status != 1)) || ! grep -q -F "    $what" <<<"$output"; then
        missed+=" '$what'"
    fi
done
[[ -z $missed ]] || fail "the machine code test (status $status) did not name:$missed" \
    indent <<<"$output"
pass
