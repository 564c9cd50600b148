#!/bin/sh
# Runs the command given where ImageMagick's convert works; exit 77 (skipped) where it does not.
# Usage: needs-convert.sh COMMAND [ARGUMENT...]
if ! convert -version >/dev/null 2>&1; then
    echo "skipped: ImageMagick's convert is not installed (Debian package imagemagick)"
    exit 77
fi
exec "$@"
