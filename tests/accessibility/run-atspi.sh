#!/bin/sh
# The program on a real accessibility bus: Xvfb, a private D-Bus session, at-spi2-core's bus, and
# pyatspi walking what the program shows. Skipped (77) where one of them is missing.
# Usage: run-atspi.sh PROGRAM DATA_DIRECTORY
set -eu
here=$(cd "$(dirname "$0")" && pwd)
skip() { echo "SKIPPED: $1"; exit 77; }
command -v Xvfb >/dev/null 2>&1 || skip "no Xvfb (Debian package xvfb)"
command -v dbus-run-session >/dev/null 2>&1 || skip "no dbus-run-session (Debian package dbus)"
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "no at-spi-bus-launcher (Debian package at-spi2-core)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "no pyatspi (Debian package python3-pyatspi)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/exercise"
cp -R "$2"/. "$work/exercise"
exec dbus-run-session -- /usr/bin/python3 "$here/atspi-walk.py" "$1" "$work/exercise"
