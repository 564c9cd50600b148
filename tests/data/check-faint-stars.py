#!/usr/bin/env python3
"""The star-field generator's fainter stars: Stellarium's fourth catalogue file read as its format
says (every star inside the zone of the grid it is filed under, magnitudes and colours in their
ranges), and the names, types and lines the generator gives such stars. Exit 77 (skipped) where the
catalogue (Debian package stellarium-data) is not installed."""
import importlib.util
import math
import os
import sys

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)
module_source = importlib.util.spec_from_file_location("make_starfields", os.path.join(TOOLS, "make-starfields.py"))
starfields = importlib.util.module_from_spec(module_source)
module_source.loader.exec_module(starfields)
catalogue = starfields.stellarium_catalogue

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


# Names, types and lines of fainter stars; two stars that would share a name, or a faint one and an
# unnamed catalogue star, are told apart by the seconds of declination.
LINE_CASES = [
    ({"ra": 3.7467616, "dec": 23.5899634, "v": 9.55, "bv": 0.65, "faint": True}, "J034448+2335",
     "'J034448+2335' 3.746762 23.58996 9.55 0.65 0.0 99.00 0.0 0 0 0 0 54300 'G3 from B-V'", "a G dwarf: 0.65 lies between G2 (0.63) and G5 (0.68)"),
    ({"ra": 17.8975, "dec": -34.79283, "v": 10.4, "bv": -0.2, "faint": True}, "J175351-3447",
     "'J175351-3447' 17.897500 -34.79283 10.40 -0.20 0.0 99.00 0.0 0 0 0 0 51300 'B3 from B-V'",
     "south of the equator; a hot colour"),
]
for star, name, line, why in LINE_CASES:
    check(starfields.position_name(star) == name, f"name of {why}: {starfields.position_name(star)}")
    star["name"] = name
    check(starfields.star_line(star, (5.6, 0.04)) == line, f"line of {why}: {starfields.star_line(star, None)}")
check(len(LINE_CASES) > 0, "no line case ran")

twins = [{"ra": 3.7467616, "dec": 23.5899634, "faint": True}, {"ra": 3.7467649, "dec": 23.5849360, "faint": True},
         {"ra": 3.7467616, "dec": 24.0, "faint": True}]
starfields.name_stars(twins)
check([s["name"] for s in twins] == ["J034448+233523", "J034448+233505", "J034448+2400"],
      f"twins named {[s['name'] for s in twins]}")

directory = starfields.DEFAULT_HIPPARCOS
path = os.path.join(directory, catalogue.FAINT_STAR_FILE)
if not os.path.exists(path):
    print(f"skipped: no catalogue at {path} (Debian package stellarium-data)")
    sys.exit(77 if not failures else 1)

# Every star lies inside the triangle of its zone: a wrong bit layout or scale of the position
# offsets puts stars outside.
level = catalogue.HEADER.unpack_from(open(path, "rb").read(catalogue.HEADER.size))[4]
corners = {catalogue.normalised(tuple(sum(c) for c in zip(*t))): t for t in catalogue.triangles(level)}
outside = 0
count = 0
for centre, v, _, _ in catalogue.faint_records(directory):
    t = corners[centre]
    if not all(catalogue.dot(catalogue.cross(t[i], t[(i + 1) % 3]), v) >= -1e-9 for i in range(3)):
        outside += 1
    count += 1
check(count > 100000 and outside == 0, f"{outside} of {count} stars outside their zones")

stars = catalogue.read_faint_stars(directory)
check(len(stars) == count, "every record read")
check(all(9.0 <= s["v"] < 10.5 for s in stars), "V from 9 to 10.5")
check(all(-0.5 <= s["bv"] <= 3.5 for s in stars), "B-V within its index's range")
mean_bv = sum(s["bv"] for s in stars) / len(stars)
check(0.4 < mean_bv < 1.1, f"mean B-V {mean_bv:.2f} of field stars of V 9-10.5")

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
