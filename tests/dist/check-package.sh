#!/bin/sh
# The Debian package: built with CPack from the build tree, its contents listed, unpacked into a
# temporary root, the unpacked program run, and lintian's judgement (errors and warnings fail); the
# instructor's package beside it.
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
# The instructor's package: the answer key and the guide, beside the program and never in it.
instructor=$(ls "$tmp/out"/orve-spectra-instructor_"$version"_all.deb) || { echo "no instructor's package"; exit 1; }
dpkg-deb -c "$instructor" > "$tmp/instructor"
for f in ./usr/share/doc/orve-spectra-instructor/answer-key.md ./usr/share/doc/orve-spectra-instructor/instructor-guide.md \
         ./usr/share/doc/orve-spectra-instructor/copyright; do
  grep -q " $f\$" "$tmp/instructor" || { echo "not in the instructor's package: $f"; fail=1; }
done
grep -q 'answer-key\|instructor-guide' "$tmp/contents" && { echo "the program's package holds the answer key"; fail=1; }
[ "$(dpkg-deb -f "$instructor" Depends)" = "orve-spectra (= $version)" ] ||
  { echo "the instructor's package depends on: $(dpkg-deb -f "$instructor" Depends)"; fail=1; }
if command -v lintian >/dev/null 2>&1; then
  lintian --fail-on error,warning "$deb" "$instructor" || { echo "lintian reports errors or warnings"; fail=1; }
else
  echo "lintian not installed: package not judged"
fi
exit $fail
