#!/bin/sh
# Runs compare-real-stars.py on the bundled library with a Python that has numpy, astropy and the
# CALSPEC spectra of pysynphot; exit 77 (skipped) where there is none (Debian package
# python3-pysynphot, which brings the other two). With a command, runs that instead, with that
# Python in ORVE_PYTHON and the spectra's directory in ORVE_CALSPEC.
# Usage: needs-calspec.sh [COMMAND [ARGUMENT...]]
root=$(cd "$(dirname "$0")/../.." && pwd)
for python in python3 /usr/bin/python3; do
    calspec=$("$python" -c "import os, importlib.util as u; import numpy, astropy.io.fits; s = u.find_spec('pysynphot'); print(os.path.join(os.path.dirname(s.origin), 'data', 'generic') if s else '')" 2>/dev/null) || continue
    if [ -n "$calspec" ] && [ -r "$calspec/alpha_lyr_stis_010.fits" ]; then
        [ $# -gt 0 ] || exec "$python" "$root/tests/data/compare-real-stars.py" "$calspec" "$root/data"
        ORVE_PYTHON=$python ORVE_CALSPEC=$calspec exec "$@"
    fi
done
echo "skipped: no Python with numpy, astropy and the CALSPEC spectra (Debian package python3-pysynphot)"
exit 77
