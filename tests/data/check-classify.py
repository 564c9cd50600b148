#!/usr/bin/env python3
"""Classifies the bundled unknowns with orve-data classify and scores the best standard of each
against the answer key: a hit is the right luminosity class and a type within one subclass. Fails
below 90 % hits, when the key and the unknowns list do not name the same files, or when an unknown
has no standard of its class within one subclass in the atlases, which no reading could then match.
Usage: check-classify.py ORVE_DATA DATA_DIR ANSWER_KEY"""
import os
import re
import subprocess
import sys

HIT_SHARE = 0.9
CLASS_LETTERS = "OBAFGKM"


def temperature(spectral_type):
    return 10 * CLASS_LETTERS.index(spectral_type[0]) + int(spectral_type[1])


def answer_key(path):
    """File -> (type, class) from the key's table rows."""
    key = {}
    with open(path, encoding="ascii") as f:
        for line in f:
            row = re.match(r"\| [^|]+ \| (\S+\.CSP) \| ([OBAFGKM]\d) \| (I|III|V) \(", line)
            if row:
                key[row.group(1)] = (row.group(2), row.group(3))
    return key


def unknown_files(data):
    with open(os.path.join(data, "Classify.lst"), encoding="ascii") as f:
        return [re.findall(r"'([^']*)'", line)[1] for line in f if line.strip()]


def standards(data):
    """(type, class) of every standard of every atlas listed."""
    found = set()
    with open(os.path.join(data, "Atlas2.lst"), encoding="ascii") as atlases:
        for entry in atlases:
            with open(os.path.join(data, re.findall(r"'([^']*)'", entry)[1]), encoding="ascii") as atlas:
                for line in atlas:
                    name = re.match(r"'([OBAFGKM]\d) (I|III|V)'", line)
                    if name:
                        found.add((name.group(1), name.group(2)))
    return found


def best_standards(tool, paths):
    """File name -> the name of its best standard, from the tool's report."""
    report = subprocess.run([tool, "classify", *paths], check=True, capture_output=True, text=True).stdout
    best, current = {}, None
    for line in report.splitlines():
        if not line.startswith(" "):
            current = os.path.basename(line.split(" ")[0])
        elif current not in best:
            found = re.match(r"\s+1\s+([OBAFGKM]\d) (I|III|V)\s", line)
            best[current] = (found.group(1), found.group(2)) if found else None
    return best


def main():
    tool, data, key_path = sys.argv[1:4]
    key = answer_key(key_path)
    files = unknown_files(data)
    if sorted(files) != sorted(key):
        sys.exit(f"the answer key names {sorted(key)}, the unknowns list {sorted(files)}")
    atlas = standards(data)
    unmatchable = [f for f in files if not any(c == key[f][1] and abs(temperature(t) - temperature(key[f][0])) <= 1
                                               for t, c in atlas)]
    if unmatchable:
        sys.exit(f"no standard of their class within one subclass for {', '.join(unmatchable)}")
    best = best_standards(tool, [os.path.join(data, f) for f in files])
    hits = 0
    for f in files:
        truth, found = key[f], best.get(f)
        hit = found is not None and found[1] == truth[1] and abs(temperature(found[0]) - temperature(truth[0])) <= 1
        hits += hit
        print(f"{f}: key {' '.join(truth)}, best {' '.join(found) if found else 'none'}{'' if hit else '  MISSED'}")
    print(f"{hits} of {len(files)} within one subclass and of the right class")
    if hits < HIT_SHARE * len(files):
        sys.exit(f"fewer than {HIT_SHARE:.0%} hits")


if __name__ == "__main__":
    main()
