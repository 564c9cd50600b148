#!/bin/sh
# The installed program's exit codes, each run as a user meets it: 0 after Quit, 1 for an exercise
# directory that cannot be used, 2 for a command line not understood, 3 for a fatal file error.
# The message boxes are answered with the keyboard on a virtual display; skipped (77) without
# Xvfb or xdotool.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
set +e  # the exit codes are what is tested
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "needs Xvfb and xdotool"; exit 77; }
cmake --install "$build" --prefix "$tmp/usr" >/dev/null
program="$tmp/usr/bin/orve-spectra"

Xvfb -displayfd 3 -screen 0 1280x1024x24 3>"$tmp/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
for i in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
DISPLAY=:$(cat "$tmp/display")
export DISPLAY
mkdir "$tmp/home"
export HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/home"
unset XDG_DATA_HOME XDG_CONFIG_DIRS XDG_CONFIG_HOME
# What is tested is the exit code: in a sanitizer build the toolkit's memory left at the end must
# not turn it into the leak checker's.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# keys TITLE KEYS... — waits for the window TITLE, gives it the focus and types the keys.
keys() {
  title=$1; shift
  for i in $(seq 100); do
    id=$(xdotool search --name "^$title\$" 2>/dev/null | head -1)
    [ -n "$id" ] && { sleep 0.3; xdotool windowfocus --sync "$id" key "$@"; return 0; }
    sleep 0.1
  done
  echo "no window \"$title\""
  return 1
}

fail=0
# expect CODE WHAT -- COMMAND...: the command's exit code, run in the background while the caller
# answers its windows; `finish` collects it.
start() { "$@" >"$tmp/out" 2>&1 & pid=$!; }
finish() {
  code=$1 what=$2
  for i in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill "$pid" 2>/dev/null && { echo "$what: still running"; fail=1; return; }
  wait "$pid"; got=$?
  [ "$got" -eq "$code" ] || { echo "$what: exit code $got, not $code"; cat "$tmp/out"; fail=1; }
}

start "$program" --no-such-option
finish 2 "a command line not understood"

: >"$tmp/afile"
start "$program" --exercise "$tmp/afile"
keys "Exercise Directory" Return || fail=1
finish 1 "an exercise directory that is a file"

mkdir "$tmp/damaged"
{ printf '0.87'; head -c 96 /dev/zero; } >"$tmp/damaged/Specopts.ini"
start "$program" --exercise "$tmp/damaged"
keys "Options File Damaged" Return || fail=1
finish 3 "an options file cut short without a backup"

start "$program" --exercise "$tmp/fresh"
keys "ORVE Exercise - Stellar Spectra" alt+q || fail=1
keys "\*\* Exercise Finished\? \*\*" Return || fail=1
finish 0 "a normal quit"
exit $fail
