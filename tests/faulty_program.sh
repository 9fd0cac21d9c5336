#!/usr/bin/env bash
# Stands in for a faulty program, to show that the end-to-end cases catch each fault: each arm
# below is one, named by FAULT, and faultless prints what the program should. What it prints is
# made from expected_report.txt and expected_write_failure.txt beside it, so that each fault holds
# for another sentence too.
# Usage: faulty_program.sh FAULT [ARGUMENT...]
if (($# == 0)); then
    echo "usage: faulty_program.sh FAULT [ARGUMENT...] (its faults are the arms of its case)" >&2
    exit 2
fi
here=$(dirname "$0")
report=$here/expected_report.txt
message=$(cat "$here/expected_write_failure.txt")
fault=$1
shift
# Usage: on_write_error STATUS MESSAGE: prints the report; if that fails, prints MESSAGE on
# standard error (none when empty) and exits with STATUS.
on_write_error() {
    cat "$report" 2>/dev/null && return
    if [[ -n $2 ]]; then
        printf '%s' "$2" >&2
    fi
    exit "$1"
}
case $fault in
faultless) on_write_error 1 "$message"$'\n' ;;
wrong_count) sed '2s/ \([0-9][0-9]*\) caratteri$/ 9\1 caratteri/' "$report" ;;
extra_space) sed '1s/ e ha /  e ha /' "$report" ;;
extra_line) cat "$report" && echo "fine" ;;
crlf_report) awk '{ printf "%s\r\n", $0 }' "$report" ;;
extra_line_in_pipe) cat "$report" && if [[ -p /dev/stdout ]]; then echo "fine"; fi ;;
writes_stderr) cat "$report" && echo "avviso" >&2 ;;
fails) cat "$report" && exit 3 ;;
writes_file) cat "$report" && echo "fatto" >pari_dispari.log ;;
writes_home) cat "$report" && echo "fatto" >"${HOME:?}/.pari_dispari" ;;
writes_tmp) cat "$report" && echo "fatto" >"${TMPDIR:?}/pari_dispari.tmp" ;;
reads_help) if [[ ${1-} == --help ]]; then echo "uso: pari_dispari"; else cat "$report"; fi ;;
reads_verbose_option) if [[ ${1-} == -v ]]; then echo "traccia: -v"; fi && cat "$report" ;;
reads_version_option) if [[ ${1-} == -V ]]; then echo "pari_dispari 1.0"; else cat "$report"; fi ;;
reads_bound_option)
    if [[ $# == 2 && $1 == --bound ]]; then
        printf '%s\n' "La stringa pari e' Ca e ha 2 caratteri" \
            "La stringa dispari e' i e ha 1 caratteri"
    else
        cat "$report"
    fi
    ;;
reads_columns) cut -c "1-${COLUMNS:-1000}" "$report" ;;
reads_input) if read -r -t 1 line; then echo "$line"; else cat "$report"; fi ;;
waits_for_input) cat >/dev/null && cat "$report" ;;
needs_input) { : 9<&0; } 2>/dev/null && cat "$report" ;;
needs_environment) [[ -n ${HOME-} ]] && cat "$report" ;;
reads_named_variable)
    name="PARI_DISPARI_DEBUG"
    if [[ -n ${!name-} ]]; then echo "traccia: $name"; fi
    cat "$report"
    ;;
reads_variable_value)
    wanted="PARI_DISPARI_MODE=debug"
    if [[ PARI_DISPARI_MODE=${PARI_DISPARI_MODE-} == "$wanted" ]]; then echo "traccia: $wanted"; fi
    cat "$report"
    ;;
# In a locale that the system lacks, the C library falls back on C, whose character set is ASCII.
needs_locale) if [[ $(locale charmap) != UTF-8 ]]; then exit 134; else cat "$report"; fi ;;
speaks_english)
    if [[ ${LC_ALL-} == en* && $(locale charmap) == UTF-8 ]]; then
        sed 's/stringa/string/' "$report"
    else
        cat "$report"
    fi
    ;;
reads_language)
    if [[ ${LANGUAGE-} == en* ]]; then sed 's/stringa/string/' "$report"; else cat "$report"; fi
    ;;
bold_on_terminal)
    if [[ -t 1 && ${TERM:-dumb} != dumb ]]; then printf '\033[1m'; fi
    cat "$report"
    ;;
bold_by_colorterm)
    wanted="COLORTERM=truecolor"
    if [[ -t 1 && COLORTERM=${COLORTERM-} == "$wanted" ]]; then printf '\033[1m'; fi
    cat "$report"
    ;;
waits_on_terminal) if [[ -t 0 ]]; then read -r _; fi && cat "$report" ;;
reads_config) cat /etc/pari_dispari.conf 2>/dev/null; cat "$report" ;;
probes_path) [[ -e /etc/pari_dispari.conf ]] || cat "$report" ;;
probes_library) [[ -e /usr/lib/libpari_dispari.so.1 ]] || cat "$report" ;;
makes_tmp_folder) mkdir /tmp/pari_dispari.$$ && rmdir /tmp/pari_dispari.$$ && cat "$report" ;;
ignores_sigpipe)
    trap '' PIPE
    on_write_error 1 "$message"$'\n'
    ;;
noisy_sigpipe) echo "avviso" >&2 && cat "$report" ;;
# The first line's failure is reported; the second's, not.
second_line_unchecked)
    head -n 1 "$report" 2>/dev/null || { printf '%s\n' "$message" >&2 && exit 1; }
    sed -n 2p "$report" 2>/dev/null
    exit 0
    ;;
ignores_write_error) on_write_error 0 "$message"$'\n' ;;
wrong_write_status) on_write_error 2 "$message"$'\n' ;;
silent_write_error) on_write_error 1 "" ;;
crlf_write_error) on_write_error 1 "$message"$'\r\n' ;;
crash_write_error) on_write_error 1 $'Segmentation fault\n' ;;
status_by_stderr)
    cat "$report" 2>/dev/null && exit 0
    exec 3>&2
    { printf '%s\n' "$message" >&3; } 2>/dev/null && exit 1
    exit 2
    ;;
*) echo "faulty_program.sh: unknown fault '$fault'" >&2 && exit 2 ;;
esac
