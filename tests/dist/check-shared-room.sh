#!/bin/sh
# A lab's room, as its administrator sets it up, on the installed program with real accounts: the
# room configuration points at a shared directory (setgid and sticky, the group's to write); the
# instructor runs first and changes the password, two students log in and quit, and the one log
# holds every block. Then the configuration names a template, and a new student's own copy has the
# instructor's options. Windows are driven from the keyboard on a virtual display. Needs root (for
# the accounts), Xvfb and xdotool; skipped (77) otherwise.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
set +e
# What is tested is the exit code: in a sanitizer build the toolkit's memory left at the end must
# not turn it into the leak checker's.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
[ "$(id -u)" -eq 0 ] || { echo "making test accounts needs root"; exit 77; }
for tool in Xvfb xdotool useradd groupadd runuser; do
  command -v $tool >/dev/null || { echo "needs $tool"; exit 77; }
done
suffix=$$
group=orvelab$suffix
users="orvet$suffix orvea$suffix orveb$suffix orvec$suffix"
cleanup() {
  kill $xvfb 2>/dev/null
  for u in $users; do
    for p in $(pgrep -u "$u"); do kill -KILL "$p" 2>/dev/null; done
    userdel -r "$u" >/dev/null 2>&1
  done
  groupdel $group >/dev/null 2>&1
  rm -rf "$tmp"
}
trap cleanup EXIT
chmod 755 "$tmp"
cmake --install "$build" --prefix "$tmp/usr" >/dev/null
groupadd $group || exit 77
for u in $users; do useradd -m -g $group "$u" || exit 77; done
set -- $users
teacher=$1 ann=$2 bob=$3 cid=$4

Xvfb -displayfd 3 -screen 0 1280x1024x24 3>"$tmp/display" >/dev/null 2>&1 &
xvfb=$!
for i in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
DISPLAY=:$(cat "$tmp/display")
export DISPLAY

room="$tmp/room"
mkdir "$room" && chown "$teacher:$group" "$room" && chmod 3775 "$room"
mkdir -p "$tmp/xdg/orve-spectra"
printf '[Exercise]\nDirectory=%s\n' "$room" >"$tmp/xdg/orve-spectra/orve-spectra.conf"
chmod -R a+rX "$tmp/xdg"

fail=0
# window TITLE: the id of the window once it is there (10 s at most).
window() {
  for i in $(seq 100); do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$id" ] && { sleep 0.3; echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window \"$1\"" >&2
  return 1
}
# keys TITLE KEYS...: the keys to the window TITLE once it has the focus.
keys() { id=$(window "$1") || { fail=1; return 1; }; shift; xdotool windowfocus --sync "$id" key "$@"; }
typed() { id=$(window "$1") || { fail=1; return 1; }; xdotool windowfocus --sync "$id" type "$2"; }
main="ORVE Exercise - Stellar Spectra"
start() {  # USER: the installed program as that account, from the desktop menu's point of view
  runuser -u "$1" -- env HOME="/home/$1" DISPLAY="$DISPLAY" XDG_CONFIG_DIRS="$tmp/xdg" \
    XDG_RUNTIME_DIR="/home/$1" DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/no-bus" ASAN_OPTIONS="$ASAN_OPTIONS" \
    "$tmp/usr/bin/orve-spectra" >"$tmp/$1.out" 2>&1 &
  pid=$!
}
finish() {  # the program must have ended with 0
  for i in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  kill -0 $pid 2>/dev/null && { echo "$1: the program did not end"; kill $pid; fail=1; }
  wait $pid; code=$?
  [ $code -eq 0 ] || { echo "$1: exit code $code"; cat "$tmp/$1.out"; fail=1; }
}
login() {  # NAME
  keys "$main" alt+l; typed "Student Accounting" "$1"; keys "Student Accounting" Return
  keys "Login Complete" Return
}
quit() { keys "$main" alt+q; keys "\*\* Exercise Finished\? \*\*" Return; }

# The instructor first: the directory is filled, the password changed and saved.
start $teacher
login Instructor
typed "Password Required!" MXQW; keys "Password Required!" Return
keys "Default Password" Return
keys "Startup Parameters/Options" Tab Tab Tab Tab Tab Tab Tab Tab ctrl+a   # to the password
typed "Startup Parameters/Options" Vega42
keys "Startup Parameters/Options" Return
typed "Confirm Password Change" Vega42; keys "Confirm Password Change" Return
keys "Password Confirmed" Return
keys "Use as Defaults\?" y
quit
finish $teacher
# Two students, each an account of the group.
for student in $ann:Ann $bob:Bob; do
  start ${student%%:*}; login "${student#*:} Student"; quit; finish ${student%%:*}
done
for name in Instructor "Ann Student" "Bob Student"; do
  n=$(grep -ac "^Name1: $name" "$room/ORVELog.log")
  [ "$n" -eq 2 ] || { echo "$name: $n name lines in the log, not a login and a logout block"; fail=1; }
done
[ "$(stat -c %U "$room/ORVELog.log")" = $teacher ] || { echo "the log is not the instructor's"; fail=1; }
stat -c %A "$room/ORVELog.log" | grep -q '^-...rw' || { echo "the log is not the group's to write: $(stat -c %A "$room/ORVELog.log")"; fail=1; }
stat -c %A "$room/Specopts.ini" | grep -q '^-....-' || { echo "students may write the options: $(stat -c %A "$room/Specopts.ini")"; fail=1; }
[ ! -e "/home/$ann/.local/share/orve-spectra" ] || { echo "a student got a directory of her own beside the room's"; fail=1; }

# A template: the instructor's prepared directory, and a new student's copy of it.
cp -a "$room" "$tmp/template" && rm -f "$tmp/template/ORVELog.log" && chmod -R a+rX "$tmp/template"
printf '[Exercise]\nTemplate=%s\n' "$tmp/template" >"$tmp/xdg/orve-spectra/orve-spectra.conf"
start $cid
window "$main" >/dev/null || fail=1
cmp -s "$tmp/template/Specopts.ini" "/home/$cid/.local/share/orve-spectra/exercise/Specopts.ini" ||
  { echo "the new student's copy does not have the instructor's options"; fail=1; }
quit
finish $cid
exit $fail
