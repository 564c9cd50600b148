#!/usr/bin/env python3
"""The star-field generator's reading of Hipparcos type texts: the temperature type and luminosity
class it takes from each, None for what a text does not give."""
import importlib.util
import os
import sys

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)
module_source = importlib.util.spec_from_file_location("make_starfields", os.path.join(TOOLS, "make-starfields.py"))
starfields = importlib.util.module_from_spec(module_source)
module_source.loader.exec_module(starfields)

CASES = [
    ("B7III", (17, 3), "type and class"),
    ("A0Va", (20, 5), "a class with its subdivision"),
    ("B8Iae", (18, 1), "Ia with a peculiarity"),
    ("O9.7Ib+B0III", (9, 1), "a fraction of a subclass is dropped; the first star of a pair counts"),
    ("B0.5IVnn", (10, 5), "IV is a dwarf"),
    ("O9.5II", (9, 3), "II is a giant"),
    ("G8III-IV", (48, 3), "of a range of classes the first"),
    ("M1-2Ia-Iab", (61, 1), "a range of subclasses before the class"),
    ("A(3)V", (23, 5), "an uncertain subclass"),
    ("kA2hA5mA7V", (22, None), "an Am star's K-line type, no class right after it"),
    ("F5", (35, None), "no class"),
    ("K1III+F/G", (51, 3), "a composite"),
    ("sdB5", (15, None), "a subdwarf prefix gives no class"),
    ("DA", (None, None), "a white dwarf"),
    ("C5,4", (None, None), "a carbon star"),
    ("", (None, None), "no type"),
]

failures = [f"{text!r}: {starfields.mk_type(text)}, expected {expected} ({why})"
            for text, expected, why in CASES if starfields.mk_type(text) != expected]
print("\n".join(failures) or "every type text read as expected")
sys.exit(1 if failures else 0)
