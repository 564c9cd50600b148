#!/bin/sh
# cmake --install into a temporary prefix: every file where a desktop expects it, the desktop entry
# and metadata valid, and the installed program started from an empty directory making and filling
# the per-user exercise directory.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
cmake --install "$build" --prefix "$tmp/usr" >/dev/null
fail=0
for f in bin/orve-spectra bin/orve-data share/applications/org.orve.Spectra.desktop \
         share/metainfo/org.orve.Spectra.metainfo.xml share/man/man1/orve-spectra.1.gz \
         share/man/man1/orve-data.1.gz share/doc/orve-spectra/copyright share/doc/orve-spectra/changelog.gz \
         share/orve-spectra/data/SpecFils.dat share/orve-spectra/data/JSpec.spi share/orve-spectra/data/Atlas2.lst; do
  [ -s "$tmp/usr/$f" ] || { echo "missing: $f"; fail=1; }
done
[ ! -e "$tmp/usr/share/orve-spectra/data/README.md" ] || { echo "data/README.md installed as data"; fail=1; }
# Every bundled file is installed.
for f in "$here/../../data/"*; do
  name=$(basename "$f")
  [ "$name" = README.md ] || [ -e "$tmp/usr/share/orve-spectra/data/$name" ] || { echo "not installed: data/$name"; fail=1; }
done
# Icons at each size of the theme, as PNGs of that size (width and height from the IHDR chunk).
for size in 16 22 24 32 48 64 128 256; do
  icon="$tmp/usr/share/icons/hicolor/${size}x${size}/apps/orve-spectra.png"
  got=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]) if d[:8]==b"\x89PNG\r\n\x1a\n" else "not a PNG")' "$icon" 2>&1) || got="unreadable"
  [ "$got" = "${size}x${size}" ] || { echo "icon $size: $got"; fail=1; }
done
desktop-file-validate "$tmp/usr/share/applications/org.orve.Spectra.desktop" || fail=1
appstreamcli validate --no-net "$tmp/usr/share/metainfo/org.orve.Spectra.metainfo.xml" || fail=1
zcat "$tmp/usr/share/man/man1/orve-spectra.1.gz" | grep -q -F '\-\-exercise' || { echo "man page lacks --exercise"; fail=1; }
[ "$("$tmp/usr/bin/orve-spectra" --version)" = "orve-spectra $version" ] || { echo "--version is not $version"; fail=1; }

mkdir "$tmp/home" "$tmp/empty"
start_offscreen "$tmp/usr/bin/orve-spectra" "$tmp/empty" "$tmp/home" || fail=1
exercise="$tmp/home/.local/share/orve-spectra/exercise"
[ -s "$exercise/Specopts.ini" ] || { echo "no options file in the per-user exercise directory"; fail=1; }
[ -s "$exercise/SpecFils.dat" ] || { echo "the per-user exercise directory was not filled"; fail=1; }
[ -z "$(ls -A "$tmp/empty")" ] || { echo "the program wrote into the directory it was started from"; fail=1; }

# The desktop entry names the window class, so that a dock groups the program's windows.
grep -qx 'StartupWMClass=orve-spectra' "$tmp/usr/share/applications/org.orve.Spectra.desktop" ||
  { echo "no StartupWMClass=orve-spectra in the desktop entry"; fail=1; }
zcat "$tmp/usr/share/man/man1/orve-spectra.1.gz" | grep -q 'orve-spectra.conf' || { echo "man page lacks the room configuration"; fail=1; }
zcat "$tmp/usr/share/man/man1/orve-spectra.1.gz" | grep -q 'orve-data (1) *$' && { echo "orve-spectra(1) says orve-data(1) is missing"; fail=1; }
# Every command that orve-data --help lists is in its manual page, with an example.
for command in $("$tmp/usr/bin/orve-data" --help | sed -n 's/^  orve-data \([a-z][a-z]*\).*/\1/p'); do
  zcat "$tmp/usr/share/man/man1/orve-data.1.gz" | grep -q "^\.BI\? $command\b" || { echo "orve-data(1) lacks $command"; fail=1; }
  zcat "$tmp/usr/share/man/man1/orve-data.1.gz" | grep -q "^\.B orve-data $command " || { echo "orve-data(1) has no example of $command"; fail=1; }
done

# The room configuration: a shared directory for everyone, then a template for each user's own.
mkdir -p "$tmp/xdg/orve-spectra" "$tmp/room" "$tmp/home2" "$tmp/template"
printf '[Exercise]\nDirectory=%s\n' "$tmp/room" >"$tmp/xdg/orve-spectra/orve-spectra.conf"
export XDG_CONFIG_DIRS="$tmp/xdg"
start_offscreen "$tmp/usr/bin/orve-spectra" "$tmp/empty" "$tmp/home2" || fail=1
[ -s "$tmp/room/Specopts.ini" ] || { echo "the room's shared directory was not used"; fail=1; }
[ ! -e "$tmp/home2/.local/share/orve-spectra" ] || { echo "a per-user directory was made beside the room's"; fail=1; }
cp "$tmp/room/"* "$tmp/template/"
printf 'instructor options' >"$tmp/template/Specopts.ini"
printf '[Exercise]\nTemplate=%s\n' "$tmp/template" >"$tmp/xdg/orve-spectra/orve-spectra.conf"
mkdir "$tmp/home3"
# The stand-in options file is of no version: the program asks whether to delete it and waits.
start_offscreen "$tmp/usr/bin/orve-spectra" "$tmp/empty" "$tmp/home3" || fail=1
[ "$(cat "$tmp/home3/.local/share/orve-spectra/exercise/Specopts.ini")" = "instructor options" ] ||
  { echo "the per-user directory did not get the template's options file"; fail=1; }
unset XDG_CONFIG_DIRS
exit $fail
