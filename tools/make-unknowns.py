#!/usr/bin/env python3
"""Takes the unknown spectra of the classification exercise with the instructor tool orve-data.

Each unknown is a reading of a library spectrum taken as the spectrometer takes one (orve-data
simulate), of a star of the magnitude given below, counted until the signal-to-noise ratio chosen
for it. Names are neutral: 'Star 01' ... in the file's header, files UNK01.CSP ..., and the list
Classify.lst names them 'Unknown Star 01' ... for the classification window. Every reading has its
own fixed seed, so the files come out the same on every run.

The number of steps for a ratio follows from a first reading of PILOT_STEPS steps with the same
seed: the ratio grows as the square root of the photons counted. With --key FILE the answer key
(true type and class, ratio, library file) is written as a Markdown table for the instructor; with
--check-key FILE the run fails unless FILE holds exactly that key.

Usage: make-unknowns.py [--library DIR] [--key FILE] [--check-key FILE] ORVE_DATA OUTPUT_DIRECTORY
(DIR defaults to the data directory beside this script.)
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

PILOT_STEPS = 20
LOWEST_RATIO, HIGHEST_RATIO = 30.0, 150.0
FIRST_SEED = 101

# Library spectrum, target signal-to-noise ratio, V magnitude of the star. In an order that gives
# no hint of the type: a spread over O to M dwarfs with giants and supergiants among them.
UNKNOWNS = [
    ("K2III.SPC", 60, 8.2),
    ("B3V.SPC", 110, 9.4),
    ("G2V.SPC", 45, 7.6),
    ("A0V.SPC", 130, 10.1),
    ("M2V.SPC", 70, 8.8),
    ("F5V.SPC", 90, 9.0),
    ("O7V.SPC", 50, 7.3),
    ("K5V.SPC", 120, 10.4),
    ("A5III.SPC", 40, 8.0),
    ("B0I.SPC", 75, 6.9),
    ("G8III.SPC", 140, 9.7),
    ("F0V.SPC", 35, 8.4),
    ("M4III.SPC", 100, 7.8),
    ("A2I.SPC", 55, 9.2),
    ("K0V.SPC", 85, 10.0),
    ("B8V.SPC", 65, 8.6),
    ("G5I.SPC", 125, 7.1),
    ("F8V.SPC", 50, 9.9),
    ("M0V.SPC", 95, 10.3),
    ("O9V.SPC", 145, 8.1),
    ("K3I.SPC", 45, 7.4),
    ("A7V.SPC", 105, 9.5),
    ("B5III.SPC", 80, 8.9),
    ("G0V.SPC", 32, 8.7),
]

CLASS_NAMES = {"I": "supergiant", "III": "giant", "V": "dwarf"}


def reading(tool, spectrum, magnitude, steps, seed, name, out):
    """Takes one reading; returns (steps counted, signal-to-noise ratio) from the tool's report."""
    result = subprocess.run(
        [tool, "simulate", "--spectrum", spectrum, "--mag", "%.2f" % magnitude, "--steps", str(steps),
         "--seed", str(seed), "--name", name, "--out", out],
        check=True, capture_output=True, text=True)
    found = re.search(r"Wrote .*: (\d+) steps?, .* S/N ([0-9.]+)", result.stdout)
    if not found:
        sys.exit("make-unknowns: unexpected report from %s: %s" % (tool, result.stdout))
    return int(found.group(1)), float(found.group(2))


def write_lines(path, lines):
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("ascii"))


def type_and_class(library_file):
    found = re.fullmatch(r"([OBAFGKM]\d)(I|III|V)\.SPC", library_file)
    if not found:
        sys.exit("make-unknowns: %s is not named by type and class" % library_file)
    return found.group(1), found.group(2)


def key_text(rows):
    return ("# Answer key: the unknown spectra\n\n"
            "For instructors: the true type and luminosity class of each unknown spectrum of the\n"
            "bundled exercise (`data/Classify.lst`), kept out of the data directory that students\n"
            "see. Written by `tools/make-unknowns.py` (`make data`) with the unknowns themselves.\n\n"
            "Each unknown is a reading of the library spectrum named in the last column, taken by\n"
            "`orve-data simulate` as the spectrometer takes one: a star of the magnitude given,\n"
            "centred in the slit of the 0.4 m telescope, counted for the steps given to the\n"
            "signal-to-noise ratio (S/N) given. The type and class are those of the library\n"
            "spectrum (see `data/README.md` for the model).\n\n"
            "| Unknown | File | Type | Class | S/N | V | Steps | Library spectrum |\n"
            "|---|---|---|---|---|---|---|---|\n" + "".join(row + "\n" for row in rows))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Take the unknown spectra with orve-data.")
    parser.add_argument("--library", default=os.path.join(here, "..", "data"), help="directory of the library spectra")
    parser.add_argument("--key", help="write the answer key (Markdown) to this file")
    parser.add_argument("--check-key", help="fail unless this file holds the answer key of the unknowns taken")
    parser.add_argument("tool", help="the built orve-data")
    parser.add_argument("output", help="directory for Classify.lst and the UNKnn.CSP files")
    args = parser.parse_args()

    entries, key = [], []
    with tempfile.TemporaryDirectory() as work:
        for number, (library_file, ratio, magnitude) in enumerate(UNKNOWNS, start=1):
            spectrum = os.path.join(args.library, library_file)
            name = "Star %02d" % number
            file_name = "UNK%02d.CSP" % number
            seed = FIRST_SEED + number - 1
            _, pilot = reading(args.tool, spectrum, magnitude, PILOT_STEPS, seed, name, os.path.join(work, file_name))
            steps = max(1, round(PILOT_STEPS * (ratio / pilot) ** 2))
            counted, achieved = reading(args.tool, spectrum, magnitude, steps, seed, name,
                                        os.path.join(args.output, file_name))
            if not LOWEST_RATIO <= achieved <= HIGHEST_RATIO:
                sys.exit("make-unknowns: %s reached S/N %.1f, outside %g to %g"
                         % (file_name, achieved, LOWEST_RATIO, HIGHEST_RATIO))
            entries.append("'Unknown %s' '%s'" % (name, file_name))
            spectral_type, luminosity = type_and_class(library_file)
            key.append("| Unknown %s | %s | %s | %s (%s) | %.1f | %.2f | %d | %s |"
                       % (name, file_name, spectral_type, luminosity, CLASS_NAMES[luminosity], achieved, magnitude,
                          counted, library_file))
    write_lines(os.path.join(args.output, "Classify.lst"), entries)

    text = key_text(key)
    if args.key:
        with open(args.key, "w", encoding="ascii", newline="") as f:
            f.write(text)
    if args.check_key:
        with open(args.check_key, encoding="ascii", newline="") as f:
            if f.read() != text:
                sys.exit("make-unknowns: %s is not the key of these unknowns (rerun make data)" % args.check_key)


if __name__ == "__main__":
    main()
