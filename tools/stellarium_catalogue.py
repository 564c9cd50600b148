"""Reads the Hipparcos stars of Stellarium's star catalogue (Debian package stellarium-data,
stars/default/): position, V, parallax and its error, and the catalogue's full spectral type.

The catalogue files stars_0_0v0_8.cat, stars_1_0v0_8.cat and stars_2_0v0_8.cat (V to 9) hold the
Hipparcos stars of three levels of a geodesic grid, and stars_3_1v0_4.cat the Tycho stars of V 9 to
10.5 on the fourth level, as the Stellarium user guide describes their format: a header of eight little-endian 32-bit words (magic 0x835f040a, data type, major and minor
version, grid level, the least magnitude in millimagnitudes, the magnitude range and its number of
steps), the number of stars of each zone, then the zones' stars as 28-byte records (the HIP number
in 24 bits and the component in 8; two 32-bit position offsets from the zone's centre; B-V and the
magnitude step in a byte each; the index of the spectral type in a 16-bit word; two proper motions
and the parallax in 0.01 mas as 32-bit words). The fainter stars (data type 1) are 10-byte records
of bit fields packed from the lowest bit of the first byte: the two position offsets in 20 bits
each, two proper motions in 14 each, the B-V index in 7 (B-V = index x 4/127 - 0.5) and the
magnitude step in 5; they carry no number, type or parallax. The spectral types are the lines of
stars_hip_sp_0v0_4.cat; hip_plx_err.dat gives each parallax's standard error in mas.

Level 0 of the grid is an icosahedron, each level below splits every triangle into four at the
midpoints of its sides; a zone's centre is its triangle's normalised centroid, and a star lies at
centre + s (x0 e0 + x1 e1) / 2^31 (2^19 for the 20-bit offsets of the fainter stars), e0 pointing
east (north pole x centre), e1 north, s the largest tangent of a corner's angle from its zone's
centre at that level.
"""
import math
import os
import struct

MAGIC = 0x835F040A
STAR_FILES = ["stars_0_0v0_8.cat", "stars_1_0v0_8.cat", "stars_2_0v0_8.cat"]
FAINT_STAR_FILE = "stars_3_1v0_4.cat"
FAINT_RECORD_SIZE = 10
TYPES_FILE = "stars_hip_sp_0v0_4.cat"
PARALLAX_ERRORS_FILE = "hip_plx_err.dat"
RECORD = struct.Struct("<IiiBBHiii")
HEADER = struct.Struct("<IIIIIiII")

# The icosahedron's vertices, and its faces as the catalogue numbers its level-0 zones, each with its
# corners in the order that numbers the four triangles it splits into (the triangle at corner k is
# number k, the middle one 3).
PHI = (1 + math.sqrt(5)) / 2
FACES = [(10, 4, 8), (4, 10, 11), (4, 11, 6), (11, 5, 6), (4, 0, 8), (6, 0, 4), (0, 6, 1), (6, 5, 1),
         (2, 8, 0), (0, 1, 2), (1, 7, 2), (7, 1, 5), (8, 2, 3), (7, 3, 2), (9, 3, 7), (7, 5, 9),
         (3, 10, 8), (3, 9, 10), (9, 11, 10), (5, 11, 9)]


def normalised(v):
    length = math.sqrt(sum(c * c for c in v))
    return tuple(c / length for c in v)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def vertices():
    points = []
    for a in (-1.0, 1.0):
        for b in (-PHI, PHI):
            points += [(0.0, b, a), (b, a, 0.0), (a, 0.0, b)]
    return [normalised(p) for p in points]


def midpoint(a, b):
    return normalised(tuple(x + y for x, y in zip(a, b)))


def triangles(level):
    corners = vertices()
    zones = [tuple(corners[i] for i in face) for face in FACES]
    for _ in range(level):
        split = []
        for v0, v1, v2 in zones:
            m01, m12, m20 = midpoint(v0, v1), midpoint(v1, v2), midpoint(v2, v0)
            split += [(v0, m01, m20), (m01, v1, m12), (m20, m12, v2), (m12, m20, m01)]
        zones = split
    return zones


def zone_frames(level, offset_bits=32):
    """Per zone: its centre, the east and north unit vectors there, and the level's scale for
    position offsets of `offset_bits` signed bits."""
    zones = triangles(level)
    centres = [normalised(tuple(sum(c) for c in zip(*t))) for t in zones]
    scale = max(math.tan(math.acos(min(1.0, dot(c, v)))) for c, t in zip(centres, zones) for v in t)
    frames = []
    for c in centres:
        east = normalised(cross((0.0, 0.0, 1.0), c))
        frames.append((c, east, cross(c, east)))
    return frames, scale / 2 ** (offset_bits - 1)


def zone_records(path, kind, record_size, offset_bits):
    """Each record of a star file of this data type with the frame of its zone and its magnitude
    scale: (record bytes, centre, east, north, scale, a function of the magnitude step giving V)."""
    with open(path, "rb") as f:
        data = f.read()
    magic, found, _, _, level, least, span, steps = HEADER.unpack_from(data, 0)
    if magic != MAGIC or found != kind:
        raise ValueError(f"{path}: not a star catalogue of data type {kind}")
    frames, scale = zone_frames(level, offset_bits)
    counts = struct.unpack_from(f"<{len(frames)}I", data, HEADER.size)
    offset = HEADER.size + 4 * len(frames)

    def magnitude(step):
        return (least + step * span / steps) / 1000

    for (centre, east, north), count in zip(frames, counts):
        for _ in range(count):
            yield data[offset:offset + record_size], centre, east, north, scale, magnitude
            offset += record_size
    if offset != len(data):
        raise ValueError(f"{path}: {len(data) - offset} bytes after the last zone")


def direction(centre, east, north, scale, x0, x1):
    """The unit vector of a star at these offsets in its zone."""
    return normalised(tuple(c + scale * (x0 * e + x1 * n) for c, e, n in zip(centre, east, north)))


def position(centre, east, north, scale, x0, x1):
    """RA in hours and Dec in degrees of a star at these offsets in its zone."""
    v = direction(centre, east, north, scale, x0, x1)
    return (math.degrees(math.atan2(v[1], v[0])) / 15) % 24, math.degrees(math.asin(v[2]))


def read_star_file(path):
    stars = []
    for record, centre, east, north, scale, magnitude in zone_records(path, 0, RECORD.size, 32):
        word, x0, x1, _, mag, sp, _, _, plx = RECORD.unpack(record)
        ra, dec = position(centre, east, north, scale, x0, x1)
        stars.append({"hip": word & 0xFFFFFF, "ra": ra, "dec": dec, "v": magnitude(mag), "sp": sp,
                      "parallax": plx / 100})
    return stars


def signed(value, bits):
    return value - (1 << bits) if value >= 1 << (bits - 1) else value


def faint_records(directory):
    """Each Tycho star of V 9 to 10.5 as (its zone's centre, its unit vector, V, B-V)."""
    path = os.path.join(directory, FAINT_STAR_FILE)
    for record, centre, east, north, scale, magnitude in zone_records(path, 1, FAINT_RECORD_SIZE, 20):
        bits = int.from_bytes(record, "little")
        v = direction(centre, east, north, scale, signed(bits & 0xFFFFF, 20), signed((bits >> 20) & 0xFFFFF, 20))
        yield centre, v, magnitude(bits >> 75), ((bits >> 68) & 0x7F) * 4 / 127 - 0.5


def read_faint_stars(directory):
    """The Tycho stars of V 9 to 10.5: position, V and B-V."""
    return [{"ra": (math.degrees(math.atan2(v[1], v[0])) / 15) % 24, "dec": math.degrees(math.asin(v[2])),
             "v": magnitude, "bv": bv} for _, v, magnitude, bv in faint_records(directory)]


def read_stars(directory):
    """The Hipparcos stars to V = 9 with their spectral type text and parallax error (None where the
    catalogue gives none)."""
    with open(os.path.join(directory, TYPES_FILE), encoding="ascii") as f:
        types = f.read().split("\n")
    errors = {}
    with open(os.path.join(directory, PARALLAX_ERRORS_FILE), encoding="ascii") as f:
        for line in f:
            if not line.startswith("#") and line.strip():
                hip, error = line.split()
                errors[int(hip)] = float(error)
    stars = []
    for name in STAR_FILES:
        for star in read_star_file(os.path.join(directory, name)):
            star["sp"] = types[star["sp"]]
            star["parallax_error"] = errors.get(star["hip"])
            stars.append(star)
    return stars
