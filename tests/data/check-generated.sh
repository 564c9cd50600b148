#!/bin/sh
# Runs a data generator into a fresh directory and compares what it writes with the committed files.
# Usage: check-generated.sh REFERENCE_DIR FILE... -- GENERATOR [ARGUMENT...]
# The generator gets the output directory as its last argument. Fails when a listed file differs or
# is missing on either side, or when the generator writes a file that is not listed.
set -eu

reference=$1
shift
files=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  files="$files $1"
  shift
done
[ $# -gt 1 ] || { echo "usage: check-generated.sh REFERENCE_DIR FILE... -- GENERATOR [ARGUMENT...]" >&2; exit 2; }
shift

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$@" "$out"

status=0
for f in $files; do
  if [ ! -f "$out/$f" ]; then
    echo "not generated: $f"; status=1
  elif ! cmp -s "$out/$f" "$reference/$f"; then
    echo "differs from the generator's output: $reference/$f"; status=1
  fi
done
for path in "$out"/*; do
  name=$(basename "$path")
  case " $files " in
    *" $name "*) ;;
    *) echo "generated but not committed: $name"; status=1 ;;
  esac
done
exit $status
