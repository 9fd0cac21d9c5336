#!/usr/bin/env bash
# Fails unless the split in SPLIT_ONCE, an optimised build of split_once, is vectorised.
# Usage: split_vectorised.sh count VALGRIND SPLIT_ONCE
#        split_vectorised.sh disassemble OBJDUMP SPLIT_ONCE
#   count        callgrind's exact count of one 16 MiB split's instructions, leaving out the C
#                library's memset: resize()'s zero fill, of whose `rep stosb` callgrind counts each
#                byte as an instruction. Vectorised, the split takes about half an instruction a
#                byte; dealt byte by byte, about three to four. The limit is 0.60.
#   disassemble  for a program that valgrind cannot run (a Windows one): a loop in the split's own
#                code holds SSE2's packuswb, with which the compilers pack the dealt characters.
set -euo pipefail

mode=$1
tool=$2
program=$3
bytes=$((16 << 20))

case $mode in
count)
    # Collects from each entry of the first function named to its exit, and not from each entry of
    # the second to its exit; --toggle-collect toggles.
    collected() {
        "$tool" --tool=callgrind --callgrind-out-file=/dev/null \
            --toggle-collect='classe::Inserimentocaratteri()' "$@" "$program" 2>&1 |
            sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
    }
    if [[ $(collected) == 0 ]]; then
        echo "FAIL: callgrind found no split to count in $program"
        exit 1
    fi
    count=$(collected --toggle-collect='*memset*')
    per_byte=$(printf '%d.%02d' $((count / bytes)) $((count * 100 / bytes % 100)))
    echo "$program: $count instructions for $bytes bytes, $per_byte a byte"
    if ((count * 100 > bytes * 60)); then
        echo "FAIL: the split is not vectorised: more than 0.60 instructions a byte"
        exit 1
    fi
    ;;
disassemble)
    # The pairs left over are vectorised too at -O3, but never loop: only a vectorised chunk loop
    # puts packuswb inside a loop, between a conditional jump back (a loop's back edge; a `jmp`
    # back may only return from code laid out of line) and its target.
    packs=()
    loops=()
    while read -r address mnemonic operand _; do
        [[ $address =~ ^[0-9a-f]+:$ ]] || continue
        address=$((0x${address%:}))
        if [[ $mnemonic == packuswb ]]; then
            packs+=("$address")
        elif [[ $mnemonic == j* && $mnemonic != jmp && $operand =~ ^[0-9a-f]+$ ]] && ((0x$operand < address)); then
            loops+=("$((0x$operand)) $address")
        fi
    done < <("$tool" -d --no-show-raw-insn --disassemble=_ZN6classe20InserimentocaratteriEv "$program")
    for loop in "${loops[@]}"; do
        read -r first last <<<"$loop"
        for pack in "${packs[@]}"; do
            if ((first <= pack && pack <= last)); then
                echo "$program: the split's loop at $(printf '%x' "$first") is vectorised"
                exit 0
            fi
        done
    done
    echo "FAIL: no loop in the split of $program holds packuswb: it is not vectorised"
    exit 1
    ;;
*)
    echo "split_vectorised.sh: unknown mode '$mode'" >&2
    exit 2
    ;;
esac
