#!/usr/bin/env bash
# Stands in for a program whose report has one wrong count, to show how a wrong report fails.
# Usage: wrong_report.sh EXPECTED_REPORT
sed '2s/ 13 / 31 /' "$1"
