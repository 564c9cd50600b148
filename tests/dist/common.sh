# Sourced by the install and package checks: their arguments, a temporary directory removed at the
# end, and start_offscreen.
# usage of the checks: CHECK BUILD_DIR VERSION
set -eu
build=$1 version=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# start_offscreen BIN WORKDIR HOME — starts the program on Qt's offscreen platform in WORKDIR
# with HOME as its home, lets it reach its main window, then ends it. The first start writes the
# options file into the exercise directory it chose, which is how callers see where it ran.
start_offscreen() {
  (cd "$2" && env -u XDG_DATA_HOME HOME="$3" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$3" \
     timeout 5 "$1" >/dev/null 2>&1)
  status=$?
  # 124: still running after 5 s, as a program waiting for its student should be.
  [ "$status" -eq 124 ] || { echo "the program ended by itself with $status"; return 1; }
}
