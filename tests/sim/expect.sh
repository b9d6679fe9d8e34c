#!/bin/sh
# expect.sh STATUS PATTERN STDIN PROGRAM ARGS...: runs PROGRAM ARGS < STDIN and passes when it
# exits with STATUS and its combined output matches the extended regular expression PATTERN.
status=$1 pattern=$2 input=$3
shift 3
output=$("$@" < "$input" 2>&1)
actual=$?
if [ "$actual" -ne "$status" ]; then
  printf 'exit status %s, expected %s; output:\n%s\n' "$actual" "$status" "$output"
  exit 1
fi
if ! printf '%s\n' "$output" | grep -Eq -- "$pattern"; then
  printf 'output does not match /%s/:\n%s\n' "$pattern" "$output"
  exit 1
fi
