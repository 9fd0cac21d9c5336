#!/usr/bin/env bash
# Stands in for a faulty program, to show that the end-to-end cases catch each fault.
# Usage: faulty_program.sh FAULT EXPECTED_REPORT [ARGUMENT...]
#   wrong_count         prints the report with one wrong count
#   extra_space         prints the report with one space too many
#   writes_stderr       prints the report and a line on standard error
#   fails               prints the report and exits with status 3
#   reads_arguments     prints another report when it is given arguments
#   reads_input         prints another report when standard input holds a line
#   waits_for_input     reads all of standard input before it prints the report
#   needs_input         fails when standard input is closed
#   needs_environment   fails without STAND_IN_ENVIRONMENT in its environment
#   needs_locale        aborts when the locale that the environment names does not exist
#   ignores_sigpipe     ignores SIGPIPE, so that a pipe with no reader is a failed write
#   noisy_sigpipe       writes a line on standard error before it is ended by SIGPIPE
#   ignores_write_error exits 0 when the report cannot be written
#   wrong_write_status  exits 2 when the report cannot be written
#   silent_write_error  exits 1 when the report cannot be written, saying nothing
#   loud_write_error    exits 1 when the report cannot be written, saying so in two lines
#   blank_write_error   exits 1 when the report cannot be written, with a blank line
fault=$1
report=$2
shift 2
case $fault in
wrong_count) sed '2s/ 13 / 31 /' "$report" ;;
extra_space) sed '1s/ e ha /  e ha /' "$report" ;;
writes_stderr) cat "$report" && echo "avviso" >&2 ;;
fails) cat "$report" && exit 3 ;;
reads_arguments) if (($# > 0)); then echo "$*"; else cat "$report"; fi ;;
reads_input) if read -r -t 1 line; then echo "$line"; else cat "$report"; fi ;;
waits_for_input) cat >/dev/null && cat "$report" ;;
needs_input) { : 9<&0; } 2>/dev/null && cat "$report" ;;
needs_environment) [[ -n ${STAND_IN_ENVIRONMENT-} ]] && cat "$report" ;;
needs_locale) if [[ -n $(locale 2>&1 >/dev/null) ]]; then exit 134; else cat "$report"; fi ;;
ignores_sigpipe)
    trap '' PIPE
    cat "$report" 2>/dev/null || { echo "impossibile scrivere" >&2 && exit 1; }
    ;;
noisy_sigpipe) echo "avviso" >&2 && cat "$report" ;;
ignores_write_error) cat "$report" 2>/dev/null || echo "impossibile scrivere" >&2 ;;
silent_write_error) cat "$report" 2>/dev/null ;;
wrong_write_status) cat "$report" 2>/dev/null || { echo "impossibile scrivere" >&2 && exit 2; } ;;
loud_write_error) cat "$report" 2>/dev/null || { echo "impossibile" >&2 && echo "scrivere" >&2 && exit 1; } ;;
blank_write_error) cat "$report" 2>/dev/null || { echo " " >&2 && exit 1; } ;;
*) echo "faulty_program.sh: unknown fault '$fault'" >&2 && exit 2 ;;
esac
