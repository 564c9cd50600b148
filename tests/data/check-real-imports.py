#!/usr/bin/env python3
"""Imports the real HST CALSPEC spectra of Vega and the three solar analogs that Debian's
python3-pysynphot ships with orve-data, as an instructor would, and classifies them: Vega must come
out within one subclass of A0 V, each analog between G0 V and G3 V and within 4 % rms of the
library's G2 V, and the imported files must be
named for the student's prefix and load as the exercise's own spectra. Exit 77 (skipped) where the
spectra are not installed.

Usage: check-real-imports.py ORVE_DATA DATA_DIR"""
import glob
import os
import re
import subprocess
import sys
import tempfile

EXPECTED = {
    "alpha_lyr_stis_010.fits": ["B9 V", "A0 V", "A1 V"],
    "p041c_001.fits": ["G0 V", "G1 V", "G2 V", "G3 V"],
    "p177d_001.fits": ["G0 V", "G1 V", "G2 V", "G3 V"],
    "p330e_001.fits": ["G0 V", "G1 V", "G2 V", "G3 V"],
}


def calspec_directory():
    for candidate in glob.glob("/usr/lib/python3/dist-packages/pysynphot/data/generic"):
        if all(os.path.exists(os.path.join(candidate, f)) for f in EXPECTED):
            return candidate
    return None


def main():
    tool, data = sys.argv[1], sys.argv[2]
    calspec = calspec_directory()
    if calspec is None:
        print("skipped: the CALSPEC spectra of Debian's python3-pysynphot are not installed")
        sys.exit(77)
    files = [os.path.join(calspec, f) for f in EXPECTED]
    report = subprocess.run([tool, "classify", "--data", data, *files], check=True, capture_output=True,
                            text=True).stdout
    print(report)
    failed = []
    for name, allowed in EXPECTED.items():
        block = report.split(os.path.join(calspec, name), 1)[1]
        best = re.search(r"^  1  (\S+ \S+)", block, re.M).group(1)
        if best not in allowed:
            failed.append(f"{name}: best standard {best}, not one of {', '.join(allowed)}")
        g2 = re.search(r"^  \d  G2 V .* rms ([0-9.]+) %", block, re.M)
        if name.startswith("p") and (g2 is None or float(g2.group(1)) >= 4.0):
            failed.append(f"{name}: G2 V fits it to {g2.group(1) if g2 else 'nothing'} % rms, not under 4 %")
        if "Radial velocity" not in block.split("  1  ")[0]:
            failed.append(f"{name}: no radial velocity told")

    with tempfile.TemporaryDirectory() as exercise:
        for f in ("Atlas2.lst", "MAINSEQ.ATL", "GIANTS.ATL", "SUPERGNT.ATL"):
            with open(os.path.join(data, f), "rb") as source, open(os.path.join(exercise, f), "wb") as target:
                target.write(source.read())
        for f in glob.glob(os.path.join(data, "*.SPC")):
            with open(f, "rb") as source, open(os.path.join(exercise, os.path.basename(f)), "wb") as target:
                target.write(source.read())
        imported = subprocess.run([tool, "import", *files, "-o", exercise, "--prefix", "JSmith"], check=True,
                                  capture_output=True, text=True).stdout
        print(imported)
        made = sorted(f for f in os.listdir(exercise) if f.endswith(".CSP"))
        if made != ["JSmitALP.CSP", "JSmitP04.CSP", "JSmitP17.CSP", "JSmitP33.CSP"]:
            failed.append(f"imported files named {made}")
        for f in made:
            shown = subprocess.run([tool, "spectrum", os.path.join(exercise, f)], check=True, capture_output=True,
                                   text=True).stdout
            if "First wavelength: 3900.00" not in shown or "Intervals: 600" not in shown:
                failed.append(f"{f} does not load as an exercise spectrum:\n{shown}")
    if failed:
        sys.exit("\n".join(failed))


if __name__ == "__main__":
    main()
