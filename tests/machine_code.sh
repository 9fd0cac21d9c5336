#!/usr/bin/env bash
# Fails if OBJECT, the machine code that main.cpp compiles to, holds an instruction that enters the
# kernel, waits, or reads a clock, a counter, the processor's identity or a random source; asks for
# an executable stack; or runs more constructors before main than BASELINE, the stand-in's object
# built the same way. The imports test sees every call into a library; these are the ways around
# it that need no library: a system call made by the code itself (to read input, sleep, fork), a
# counter read as a clock, code made at run time, or a function that the C library calls with
# argc, argv and envp before main. OBJDUMP is the objdump of its toolchain. It ends as harness.sh
# says, for the name machine_code.
# Usage: machine_code.sh OBJDUMP OBJECT BASELINE
set -u
# shellcheck source=harness.sh
. "$(dirname "$0")/harness.sh"
verdict_name=machine_code
verdict_usage="machine_code.sh OBJDUMP OBJECT BASELINE"
(($# == 3)) || usage
objdump=$1
object=$2
baseline=$3
command -v "$objdump" >/dev/null || skip "there is no $objdump, the objdump that the build found"

# The instructions that no code of the program may hold, each a name and an extended regular
# expression for the instruction as objdump writes it, in lower case with single spaces (GNU's and
# LLVM's spellings both; no backslash, which awk would read as an escape). This is a list because
# the instructions themselves are the proof: any other instruction only computes, and whatever else
# the program could do goes through a call that the imports test sees. A trap (ud2, int3) ends the
# program and is not on it.
denied=(
    # x86: a system call or the kernel's entry (i386's through the vDSO pointer at %gs:0x10).
    'syscall|^syscall$' 'sysenter|^sysenter$' 'int|^int [$]' 'gs_call|^call[lq]? [*]%gs:(0x10|16)$'
    # x86: the time-stamp and performance counters, the processor's identity, random numbers.
    'rdtsc|^rdtscp?$' 'rdpmc|^rdpmc$' 'cpuid|^cpuid$'
    'rdrand|^rdrand[lqw]? ' 'rdseed|^rdseed[lqw]? '
    'rdpid|^rdpid '
    # x86: waits for a time or a store.
    'umwait|^umwait ' 'tpause|^tpause '
    # AArch64: a system call.
    'svc|^svc( |$)'
    # AArch64: the counters and random numbers, by name or by their system register's number.
    'counter|^mrs [a-z0-9]+, ?(cntvct_el0|cntpct_el0|pmccntr_el0|s3_3_c14_c0_[12]|s3_3_c9_c13_0)$'
    'rndr|^mrs [a-z0-9]+, ?(rndr|rndrrs|s3_3_c2_c4_[01])$'
)

# Usage: disassemble FILE: each instruction of FILE as "FUNCTION<TAB>instruction", normalised.
disassemble() {
    local listing
    listing=$("$objdump" -d -C "$1" 2>"$work_errors") || return 1
    awk '
        /^[0-9a-fA-F]+ <.*>:$/ { sub(/^[0-9a-fA-F]+ </, ""); sub(/>:$/, ""); function_name = $0 }
        /^ *[0-9a-fA-F]+:[ \t]/ {
            text = $0
            sub(/^ *[0-9a-fA-F]+:[ \t]*/, "", text)
            sub(/^([0-9a-fA-F]+ )*[0-9a-fA-F]+ *\t/, "", text)
            text = tolower(text); gsub(/[ \t]+/, " ", text); sub(/ $/, "", text)
            print function_name "\t" text
        }' <<<"$listing"
}
# Usage: sections FILE: each section of FILE as "NAME SIZE", the size in hexadecimal, and CODE after
# them when it holds code: GNU's objdump says so on a line of flags after the section's, LLVM's by
# the type TEXT at the end of its one line.
sections() {
    "$objdump" -h "$1" | awk '
        function flush() { if (name != "") print name, size, (flags ~ /CODE|TEXT/ ? "CODE" : "") }
        $1 ~ /^[0-9]+$/ && NF >= 3 { flush(); name = $2; size = $3; flags = (NF == 5 ? $5 : "") }
        /^ +[A-Z]+(, [A-Z]+)*$/ { flags = $0 }
        END { flush() }'
}
# Usage: constructors_size SECTIONS: the bytes of the tables of functions that run before main.
constructors_size() {
    local total=0 name size
    while read -r name size _; do
        case $name in
        .init_array* | .preinit_array* | .ctors* | __mod_init_func) total=$((total + 0x$size)) ;;
        esac
    done <<<"$1"
    echo "$total"
}

work_errors=$(mktemp "${TMPDIR:-/tmp}/machine_code.XXXXXX") || setup_fails "no temporary file"
# shellcheck disable=SC2317 # run by harness.sh's trap
verdict_cleanup() { rm -f "$work_errors"; }
code=$(disassemble "$object")
disassembled=$?
if grep -q -i "can't disassemble\|unknown architecture" "$work_errors"; then
    cannot_judge "$object: $objdump does not know its architecture: $(head -n 1 "$work_errors")"
elif ((disassembled != 0)); then
    setup_fails "$objdump could not read $object: $(head -n 1 "$work_errors")"
fi
# main's instructions are the sign that the code was read (a slim LTO object or bitcode has none).
grep -q -E '^_?main'$'\t' <<<"$code" ||
    cannot_judge "$object: $objdump finds no machine code of main in it"

found=()
for entry in "${denied[@]}"; do
    name=${entry%%|*}
    while IFS= read -r where; do
        [[ -z $where ]] || found+=("$name in $where")
    done < <(awk -F '\t' -v pattern="${entry#*|}" '$2 ~ pattern { print $1 ": " $2 }' <<<"$code" |
        sort -u)
done

program_sections=$(sections "$object") ||
    setup_fails "$objdump could not read the sections of $object"
baseline_sections=$(sections "$baseline") ||
    setup_fails "$objdump could not read the sections of the baseline, $baseline"
# An ELF object without the GNU-stack note, or with one marked as code, asks for a stack that can
# run code; one that only another format lacks is nothing to judge.
if grep -q '^\.note\.GNU-stack .* CODE$' <<<"$program_sections"; then
    found+=("an executable stack: its .note.GNU-stack is marked as code")
elif grep -q '^\.note\.GNU-stack ' <<<"$baseline_sections" &&
    ! grep -q '^\.note\.GNU-stack ' <<<"$program_sections"; then
    found+=("an executable stack: it has no .note.GNU-stack, which the baseline has")
fi
program_constructors=$(constructors_size "$program_sections")
baseline_constructors=$(constructors_size "$baseline_sections")
if ((program_constructors > baseline_constructors)); then
    found+=("constructors: $program_constructors bytes of tables of functions that run before \
main, where the baseline has $baseline_constructors")
fi

if ((${#found[@]} > 0)); then
    fail "$object holds what the program's code must not, above" \
        printf '    %s\n' "${found[@]}"
fi
echo "$object: no system call, clock, counter, wait or executable stack, and no constructor \
of its own"
pass
