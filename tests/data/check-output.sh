#!/bin/sh
# Runs a command and compares what it writes to standard output with an expected file. Fails on a
# difference or on an exit code other than the one expected.
# Usage: check-output.sh EXPECTED_FILE EXIT_CODE COMMAND [ARGUMENT...]
expected=$1
code=$2
shift 2
out=$(mktemp) || exit 1
trap 'rm -f "$out"' EXIT
"$@" >"$out"
status=$?
result=0
if [ "$status" -ne "$code" ]; then
    echo "exit code $status, expected $code"
    result=1
fi
if ! diff -u "$expected" "$out"; then
    echo "the output differs from $expected"
    result=1
fi
exit $result
