#!/bin/sh
# Rebuilds the star fields from the KStars catalogue and Stellarium's Hipparcos stars and compares them
# byte for byte with the bundled ones in data/. Exit 77 (skipped) when either is not installed (Debian
# packages kstars-data and stellarium-data).
# Usage: check-starfields.sh [CATALOGUE [HIPPARCOS_DIRECTORY]]
root=$(cd "$(dirname "$0")/../.." && pwd)
catalogue=${1:-/usr/share/kstars/stars.dat}
hipparcos=${2:-/usr/share/stellarium/stars/default}
if [ ! -r "$catalogue" ]; then
    echo "skipped: no star catalogue at $catalogue (Debian package kstars-data)"
    exit 77
fi
if [ ! -r "$hipparcos/hip_plx_err.dat" ]; then
    echo "skipped: no Hipparcos stars at $hipparcos (Debian package stellarium-data)"
    exit 77
fi
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
python3 "$root/tools/make-starfields.py" --catalogue "$catalogue" --hipparcos "$hipparcos" "$work" >/dev/null || exit 1
status=0
for file in "$work"/*; do
    name=$(basename "$file")
    if ! cmp -s "$file" "$root/data/$name"; then
        echo "data/$name differs from the rebuilt file (rerun tools/make-starfields.py data)"
        status=1
    fi
done
# A star file left behind by an earlier field list would ship unused.
for file in "$root"/data/*.STR; do
    [ -e "$file" ] || continue
    name=$(basename "$file")
    if [ ! -e "$work/$name" ]; then
        echo "data/$name is not built any more"
        status=1
    fi
done
exit $status
