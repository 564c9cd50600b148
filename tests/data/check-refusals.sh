#!/bin/sh
# orve-data refuses what it cannot use, each with its file and line, and fails: usage
# check-refusals.sh ORVE_DATA DATA_DIR TEST_STAR
tool=$1 data=$2 star=$3
fail=0
# expect_refusal MESSAGE ARGUMENTS...: exit code 1 and MESSAGE (a fixed text) on standard error.
expect_refusal() {
  message=$1; shift
  err=$("$tool" "$@" 2>&1 >/dev/null)
  code=$?
  [ "$code" -eq 1 ] || { echo "orve-data $*: exit code $code, not 1"; fail=1; }
  case "$err" in *"$message"*) ;; *) echo "orve-data $*: no \"$message\" in: $err"; fail=1 ;; esac
}
expect_refusal "$data/ORVELogo.bmp is not a spectrum file: line 1: not a text file" spectrum "$data/ORVELogo.bmp"
expect_refusal "$data/Atlas2.lst is not a spectrum file: line 1: " classify "$data/Atlas2.lst"
expect_refusal "$data/SpecFils.dat is not a spectrum file: line 1: " simulate --spectrum "$data/SpecFils.dat" --mag 9 --out /nonexistent/X.CSP
expect_refusal "cannot read spectrum file /nonexistent/A.CSP (IOResult 3)" classify /nonexistent/A.CSP
if "$tool" classify /nonexistent/A.CSP 2>&1 | grep -q "atlas list"; then echo "a missing spectrum is told as a missing atlas list"; fail=1; fi
expect_refusal '--name: "Sixteen letters!" has 16 characters; a star'"'"'s name holds at most 15' \
  simulate --spectrum "$star" --mag 9 --name "Sixteen letters!" --out /nonexistent/X.CSP
version=$("$tool" --version) || { echo "--version failed"; fail=1; }
case "$version" in "orve-data "[0-9]*) ;; *) echo "--version said: $version"; fail=1 ;; esac
exit $fail
