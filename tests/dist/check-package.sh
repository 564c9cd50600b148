#!/bin/sh
# The Debian package: built with CPack from the build tree, its contents listed, unpacked into a
# temporary root, the unpacked program run, and lintian's judgement (errors fail, warnings shown).
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
cpack --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 || { cat "$tmp/cpack.log"; exit 1; }
deb=$(ls "$tmp/out"/orve-spectra_"$version"_*.deb)
fail=0
dpkg-deb -c "$deb" > "$tmp/contents"
for f in ./usr/bin/orve-spectra ./usr/share/applications/org.orve.Spectra.desktop \
         ./usr/share/orve-spectra/data/SpecFils.dat ./usr/share/icons/hicolor/256x256/apps/orve-spectra.png \
         ./usr/share/doc/orve-spectra/copyright ./usr/share/man/man1/orve-spectra.1.gz; do
  grep -q " $f\$" "$tmp/contents" || { echo "not in the package: $f"; fail=1; }
done
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || { echo "no Qt dependency: $(dpkg-deb -f "$deb" Depends)"; fail=1; }
dpkg-deb -f "$deb" Depends | grep -q 'fonts-dejavu-core' || { echo "no font dependency: $(dpkg-deb -f "$deb" Depends)"; fail=1; }
dpkg-deb -x "$deb" "$tmp/root"
[ "$("$tmp/root/usr/bin/orve-spectra" --version)" = "orve-spectra $version" ] || { echo "unpacked --version"; fail=1; }
mkdir "$tmp/home" "$tmp/empty"
start_offscreen "$tmp/root/usr/bin/orve-spectra" "$tmp/empty" "$tmp/home" || fail=1
[ -s "$tmp/home/.local/share/orve-spectra/exercise/Specopts.ini" ] || { echo "unpacked program made no exercise directory"; fail=1; }
if command -v lintian >/dev/null 2>&1; then
  lintian --fail-on error "$deb" || { echo "lintian reports errors"; fail=1; }
else
  echo "lintian not installed: package not judged"
fi
exit $fail
