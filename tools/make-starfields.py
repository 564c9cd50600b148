#!/usr/bin/env python3
"""Builds the observatory's star fields from the KStars copy of the Hipparcos/Tycho catalogue, with
the Hipparcos catalogue's own spectral types and the parallaxes of its new reduction from Stellarium's,
and the fainter Tycho stars of Stellarium's fourth catalogue file (V 9 to 10.5).

Writes the star fields list "SpecFils.dat" and one star file per field into OUTPUT_DIRECTORY. Each
field is a circle of radius 1.25 degrees on the sky around an open cluster or a rich region (the
Orion Belt the square of 2.5 degrees the sky view shows). Its stars are those of the catalogue to
V 9, then the fainter ones of Stellarium's to the field's magnitude limit: 10.5, or the faintest
tenth of a magnitude that keeps the field within MAX_STARS, the most the sky view shows readably. A
field with fewer than 25 stars to V 9 gives way to the next reserve field.

Star lines carry: name, RA (h), Dec (deg), V, B-V, parallax (mas), absolute magnitude (99.00 when no
distance is known), a dropped 0.0, three dropped 0s, Hidden 0, the spectrum code and the catalogue's
spectral type text. The fainter stars have no type, parallax or name in their catalogue: each is a
dwarf of the type its observed B-V gives in the main-sequence table, labelled so ("K2 from B-V"). Spectrum code = luminosity class x 10000 + 100 x temperature type, the type being
10 x (O B A F G K M = 0..6) + subclass.

The output depends only on the catalogues: fixed decimals, sorted lines, CR LF line ends, no dates.
A summary table of the fields goes to standard output.
Usage: make-starfields.py [--catalogue STARS_DAT] [--hipparcos STELLARIUM_STARS_DIR] OUTPUT_DIRECTORY
"""
import argparse
import math
import os
import re
import sys

import stellarium_catalogue

DEFAULT_CATALOGUE = "/usr/share/kstars/stars.dat"
DEFAULT_HIPPARCOS = "/usr/share/stellarium/stars/default"
FAINT_LABEL = " from B-V"
MATCH_DISTANCE = 10 / 3600   # degrees: a KStars star and a Stellarium Hipparcos star this close ...
MATCH_MAGNITUDES = 0.5       # ... and this close in V are one star

RADIUS = 1.25           # degrees on the sky
# The sky view shows a square of 2 RADIUS on a side. The three belt stars lie 1.4 degrees from its
# middle star, beyond any circle that fits the view, so that field is the whole square instead.
SQUARE_FIELDS = {"ORIBELT.STR"}
CATALOGUE_LIMIT = 9.0   # V; the catalogue stops at 8.99
FAINT_LIMIT_TENTHS = 105  # V 10.5, where Stellarium's fourth catalogue file stops
# The sky view shows 315 pixels for the 2.5 degrees of a field, its stars as images of up to 11
# pixels: beyond about 120 stars (one to every 25 x 25 pixels) neighbours merge and the faint ones
# crowd the reticle.
MAX_STARS = 120
MIN_STARS = 25
FIELD_COUNT = 14

# A star found in the Hipparcos catalogue of Stellarium has its parallax and standard error from there
# (van Leeuwen 2007). The KStars catalogue gives no parallax errors: for its other stars brighter than
# V = 8 the Hipparcos typical error of 1 mas is taken; the fainter ones carry Tycho class letters only,
# and their parallaxes spread like noise of about 12 mas (a half-normal of that width, mean 9.8 mas
# against 6.9 mas at V = 7-8). A parallax of at least 2 sigma gives a distance.
TYCHO_FROM_V = 8.0
HIPPARCOS_SIGMA = 1.0
TYCHO_SIGMA = 12.0
TWIN_DISTANCE = 10 / 3600  # degrees; see field_stars
R_V = 3.1               # A_V = R_V x E(B-V), used only with a cluster's distance

# (file name, title, RA h, Dec deg, cluster (m-M)_0 and E(B-V) or None, start field). Centres from
# OpenNGC (the NGC, IC and Messier objects), SIMBAD (Hyades, Melotte 111), Wikipedia (Alpha Persei
# cluster) and this catalogue (epsilon Ori for the Orion belt);
# distance moduli and reddenings are rounded literature values (WEBDA; van Leeuwen 2009 for the
# Hipparcos clusters). The first FIELD_COUNT fields with enough stars are used, in this order.
CANDIDATES = [
    ("PLEIADES.STR", "Pleiades (M45)", 3.790000, 24.11667, (5.60, 0.04), True),
    ("HYADES.STR", "Hyades", 4.448333, 15.86667, (3.33, 0.00), False),
    ("PRAESEPE.STR", "Praesepe (M44)", 8.672833, 19.67206, (6.30, 0.01), False),
    ("COMA.STR", "Coma Star Cluster", 12.375000, 25.85000, (4.67, 0.00), False),
    ("ALPHAPER.STR", "Alpha Persei Cluster", 3.445000, 48.80000, (6.20, 0.09), False),
    ("HCHIPER.STR", "h and chi Persei", 2.345925, 57.13068, (11.85, 0.56), False),
    ("M7.STR", "M7 in Scorpius", 17.897550, -34.79283, (7.20, 0.06), False),
    ("IC2391.STR", "IC 2391 in Vela", 8.675522, -53.03547, (5.80, 0.01), False),
    ("NGC2451.STR", "NGC 2451 in Puppis", 7.754169, -37.96744, (6.30, 0.01), False),
    ("M39.STR", "M39 in Cygnus", 21.530089, 48.43817, (7.46, 0.01), False),
    ("M6.STR", "M6 in Scorpius", 17.672431, -32.25417, (8.40, 0.14), False),
    ("ORIBELT.STR", "Orion Belt", 5.603556, -1.20194, None, False),
    ("NGC6231.STR", "NGC 6231 in Scorpius", 16.903033, -41.82425, (10.50, 0.44), False),
    ("IC4665.STR", "IC 4665 in Ophiuchus", 17.774217, 5.64872, (7.70, 0.17), False),
    # reserves
    ("IC2602.STR", "Southern Pleiades", 10.715964, -64.39419, (5.86, 0.02), False),
    ("NGC2516.STR", "NGC 2516 in Carina", 7.968628, -60.75347, (8.06, 0.10), False),
]

CLASS_LETTERS = "OBAFGKM"
SUPERGIANT, GIANT, DWARF = 1, 3, 5

# Main sequence: temperature type, intrinsic (B-V)_0 and absolute magnitude M_V of class V stars,
# after Schmidt-Kaler (1982, Landolt-Boernstein VI/2b) as tabulated in Allen's Astrophysical
# Quantities (Cox 2000, Table 15.7); types between the rows are interpolated.
MAIN_SEQUENCE = [
    (5, -0.33, -5.70), (6, -0.33, -5.50), (7, -0.32, -5.20), (8, -0.32, -4.90), (9, -0.31, -4.50),
    (10, -0.30, -4.00), (11, -0.26, -3.20), (12, -0.24, -2.45), (13, -0.20, -1.60), (15, -0.17, -1.20),
    (16, -0.15, -0.90), (17, -0.13, -0.60), (18, -0.11, -0.25), (19, -0.07, 0.20),
    (20, -0.02, 0.65), (21, 0.01, 1.00), (22, 0.05, 1.30), (23, 0.08, 1.50), (25, 0.15, 1.95),
    (27, 0.20, 2.20), (30, 0.30, 2.70), (32, 0.35, 3.60), (35, 0.44, 3.50), (38, 0.52, 4.00),
    (40, 0.58, 4.40), (42, 0.63, 4.70), (45, 0.68, 5.10), (48, 0.74, 5.50),
    (50, 0.81, 5.90), (51, 0.86, 6.15), (52, 0.91, 6.40), (53, 0.96, 6.65), (54, 1.05, 7.00),
    (55, 1.15, 7.35), (57, 1.33, 8.10), (60, 1.40, 8.80), (61, 1.46, 9.30), (62, 1.49, 9.90),
    (63, 1.51, 10.40), (64, 1.54, 11.30), (65, 1.64, 12.30),
]


def interpolate(rows, x, xi, yi):
    """Piecewise linear y(x) through rows (x strictly ascending), held constant beyond the ends."""
    if x <= rows[0][xi]:
        return rows[0][yi]
    for low, high in zip(rows, rows[1:]):
        if x <= high[xi]:
            t = (x - low[xi]) / (high[xi] - low[xi])
            return low[yi] + t * (high[yi] - low[yi])
    return rows[-1][yi]


def main_sequence_mv(temperature_type):
    return interpolate(MAIN_SEQUENCE, temperature_type, 0, 2)


def colour_type(bv):
    """Temperature type of a dwarf of this intrinsic colour, to the nearest subclass."""
    return round(interpolate(MAIN_SEQUENCE[4:], bv, 1, 0))  # from O9 on the colours rise strictly


def temperature_type(spectral_type, intrinsic_bv):
    """Type from the catalogue's two letters; a missing subclass or class comes from the colour. The
    "B?" .. "N?" of the Tycho part are bins of the observed B-V, not spectra: the colour decides."""
    letter = spectral_type[:1]
    if letter and letter in CLASS_LETTERS and spectral_type[1:2] != "?":
        base = 10 * CLASS_LETTERS.index(letter)
        if spectral_type[1:2].isdigit():
            return base + int(spectral_type[1])
        return min(max(colour_type(intrinsic_bv), base), base + 9)
    return colour_type(intrinsic_bv)  # carbon and S stars, Wolf-Rayet, white dwarfs, no type


# The MK type of a Hipparcos type text: the first class letter with a digit ("B0.5IVnn", "kA2hA5mA7V",
# "A(3)V", "M1-2Ia"), and the luminosity class right after it. II is folded into the giants, IV and
# VI into the dwarfs, as the star files' codes have it; of a range ("III-IV", "Ib/II") the first
# counts.
MK_TYPE = re.compile(r"([OBAFGKM])\(?(\d)(?:\.\d+)?(?:[-/]\d(?:\.\d+)?)?\)?\s*(0|Iab|Ia|Ib|III|II|IV|VI|V|I)?")
MK_CLASSES = {"0": SUPERGIANT, "Ia": SUPERGIANT, "Iab": SUPERGIANT, "Ib": SUPERGIANT, "I": SUPERGIANT,
              "II": GIANT, "III": GIANT, "IV": DWARF, "V": DWARF, "VI": DWARF}


def mk_type(text):
    """(temperature type, luminosity class) of a Hipparcos type text; None for what it does not give.
    A fraction of a subclass is dropped (O9.7 is O9)."""
    found = MK_TYPE.search(text)
    if not found:
        return None, None
    temperature = 10 * CLASS_LETTERS.index(found.group(1)) + int(found.group(2))
    return temperature, MK_CLASSES.get(found.group(3))


def luminosity_class(absolute_mag, temperature):
    """Class from the height above the main sequence. G-M giants lie 4-8 mag above it but fainter
    than M_V = -2, so the 4-mag criterion for supergiants also asks for M_V < -2."""
    if absolute_mag is None:
        return DWARF
    above = main_sequence_mv(temperature) - absolute_mag
    if (above > 1.5 and absolute_mag < -4.5) or (above > 4.0 and absolute_mag < -2.0):
        return SUPERGIANT
    if above > 1.5:
        return GIANT
    return DWARF


def sexagesimal(text):
    """"HHMMSS.ss" or "DDMMSS.s" as hours or degrees."""
    return int(text[0:2]) + int(text[2:4]) / 60 + float(text[4:]) / 3600


def read_catalogue(path):
    """Fixed columns of the KStars stars.dat; names follow after commas."""
    stars = []
    with open(path, encoding="ascii") as catalogue:
        for line in catalogue:
            if line.startswith("#") or not line.strip():
                continue
            line = line.rstrip("\r\n")
            ra_text, dec_text = line[0:9], line[10:19]
            dec = sexagesimal(dec_text[1:])
            names = line.split(",")[1:]  # ", alp1Cen, Rigil Kentaurus": fixed-width Bayer/Flamsteed name
            stars.append({
                "ra_text": ra_text, "dec_text": dec_text,
                "ra": sexagesimal(ra_text), "dec": -dec if dec_text[0] == "-" else dec,
                "parallax": float(line[38:45]), "v": float(line[46:51]), "bv": float(line[51:56]),
                "type": line[56:58].strip(),
                "bayer": names[0][1:] if names else "",
                "proper": names[1].strip() if len(names) >= 2 else "",
            })
    return stars


def separation(ra1, dec1, ra2, dec2):
    """Angle on the sky in degrees (haversine)."""
    d1, d2 = math.radians(dec1), math.radians(dec2)
    h = math.sin((d2 - d1) / 2) ** 2 + math.cos(d1) * math.cos(d2) * math.sin(math.radians(15 * (ra2 - ra1)) / 2) ** 2
    return math.degrees(2 * math.asin(min(1.0, math.sqrt(h))))


def bayer_name(text):
    """"alp1Cen" -> "alp1 Cen", "51  And" -> "51 And", ".b  Cen" -> "b Cen"; "" when none."""
    prefix, constellation = text[:4].replace(" ", "").lstrip("."), text[4:7].strip()
    return f"{prefix} {constellation}" if prefix and constellation else ""


def star_name(star):
    for name in (star["proper"], bayer_name(star["bayer"])):
        if name and len(name) <= 15 and "'" not in name:
            return name
    return "J" + star["ra_text"][:6] + star["dec_text"][:5]


def fixed(value, decimals):
    text = f"{value:.{decimals}f}"
    return text[1:] if text.startswith("-") and not text.strip("-0.") else text  # no "-0.00"


def hipparcos_match(star, hipparcos):
    """The Hipparcos star of read_hipparcos that is this KStars star, or None."""
    near = [h for band in range(math.floor(star["dec"]) - 1, math.floor(star["dec"]) + 2)
            for h in hipparcos.get(band, ())
            if abs(h["v"] - star["v"]) <= MATCH_MAGNITUDES and
            separation(star["ra"], star["dec"], h["ra"], h["dec"]) <= MATCH_DISTANCE]
    return min(near, key=lambda h: separation(star["ra"], star["dec"], h["ra"], h["dec"]), default=None)


def read_hipparcos(directory):
    """Stellarium's Hipparcos stars by whole degree of declination."""
    bands = {}
    for h in stellarium_catalogue.read_stars(directory):
        if h["hip"]:
            bands.setdefault(math.floor(h["dec"]), []).append(h)
    return bands


def faint_star_line(star, name):
    """A star of the fainter catalogue: a dwarf of the type its observed colour gives."""
    temperature = colour_type(star["bv"])
    label = f"{CLASS_LETTERS[temperature // 10]}{temperature % 10}{FAINT_LABEL}"
    values = [fixed(star["ra"], 6), fixed(star["dec"], 5), fixed(star["v"], 2), fixed(star["bv"], 2),
              fixed(0.0, 1), fixed(99.0, 2), "0.0", "0", "0", "0", "0", str(10000 * DWARF + 100 * temperature)]
    return f"'{name}' " + " ".join(values) + f" '{label}'"


def position_name(star, arcseconds=False):
    """JHHMMSS+DDMM, truncated, as the catalogue's positions give the other unnamed stars; with the
    declination's seconds too (JHHMMSS+DDMMSS) for stars that would share a name."""
    seconds = math.floor(star["ra"] * 3600 + 1e-7)
    dec = math.floor(abs(star["dec"]) * 3600 + 1e-7)
    sign = "-" if star["dec"] < 0 else "+"
    name = f"J{seconds // 3600:02d}{seconds // 60 % 60:02d}{seconds % 60:02d}{sign}{dec // 3600:02d}{dec // 60 % 60:02d}"
    return name + (f"{dec % 60:02d}" if arcseconds else "")


def long_name(star):
    """The position name with the declination's seconds."""
    if star.get("faint"):
        return position_name(star, arcseconds=True)
    return "J" + star["ra_text"][:6] + star["dec_text"][:7]


def name_stars(stars):
    """Each star's name; unnamed stars that would share one are told apart by the seconds of their
    declination (JHHMMSS+DDMMSS)."""
    names = [position_name(s) if s.get("faint") else star_name(s) for s in stars]
    for s, name in zip(stars, names):
        shared = names.count(name) > 1 and name.startswith("J") and name == (
            position_name(s) if s.get("faint") else "J" + s["ra_text"][:6] + s["dec_text"][:5])
        s["name"] = long_name(s) if shared else name


def star_line(star, cluster):
    """One star in the star file format."""
    if star.get("faint"):
        return faint_star_line(star, star["name"])
    hip = star["hipparcos"]
    if hip is not None:
        parallax, sigma = hip["parallax"], hip["parallax_error"] or HIPPARCOS_SIGMA
        label = hip["sp"] or star["type"]
        mk_temperature, mk_class = mk_type(hip["sp"])
    else:
        parallax, sigma = star["parallax"], TYCHO_SIGMA if star["v"] >= TYCHO_FROM_V else HIPPARCOS_SIGMA
        label, mk_temperature, mk_class = star["type"], None, None
    has_distance = parallax >= 2 * sigma
    extinction = 0.0
    if has_distance:
        absolute_mag = star["v"] + 5 * math.log10(parallax) - 10
    elif cluster is not None:  # taken as a member: cluster distance and reddening
        modulus, reddening = cluster
        extinction = reddening
        absolute_mag = star["v"] - modulus - R_V * reddening
    else:
        absolute_mag = None
    temperature = mk_temperature
    if temperature is None:
        temperature = temperature_type(star["type"], star["bv"] - extinction)
    luminosity = mk_class if mk_class is not None else luminosity_class(absolute_mag, temperature)
    code = 10000 * luminosity + 100 * temperature
    values = [fixed(star["ra"], 6), fixed(star["dec"], 5), fixed(star["v"], 2), fixed(star["bv"], 2),
              fixed(parallax, 1), fixed(99.0 if absolute_mag is None else absolute_mag, 2),
              "0.0", "0", "0", "0", "0", str(code)]
    return f"'{star['name']}' " + " ".join(values) + f" '{label[:23]}'"


def field_stars(stars, faint, ra, dec, square):
    """The field's stars, its magnitude limit and how many of them the catalogue gives (to V 9). Some
    Hipparcos stars appear a second time in the Tycho part, up to a few arcseconds away: a Tycho entry
    that close to a Hipparcos one is dropped; so is a fainter star that close to a catalogue star (the
    two catalogues' magnitudes differ near V 9)."""
    def inside(s, reach):
        if not square:
            return separation(ra, dec, s["ra"], s["dec"]) <= reach
        east = 15 * abs(s["ra"] - ra) * math.cos(math.radians(dec))
        return abs(s["dec"] - dec) <= reach and east <= reach

    reach = RADIUS + TWIN_DISTANCE
    near = [s for s in stars if abs(s["dec"] - dec) <= reach and inside(s, reach)]
    hipparcos = [s for s in near if s["v"] < TYCHO_FROM_V]
    everything = near
    near = [s for s in near if inside(s, RADIUS) and not (
        s["v"] >= TYCHO_FROM_V and any(separation(h["ra"], h["dec"], s["ra"], s["dec"]) <= TWIN_DISTANCE for h in hipparcos))]
    fainter = [dict(s, faint=True) for s in faint if abs(s["dec"] - dec) <= RADIUS and inside(s, RADIUS) and not any(
        separation(k["ra"], k["dec"], s["ra"], s["dec"]) <= TWIN_DISTANCE for k in everything)]
    tenths = 10 * CATALOGUE_LIMIT
    while tenths < FAINT_LIMIT_TENTHS and len(near) + sum(1 for s in fainter if s["v"] <= (tenths + 1) / 10) <= MAX_STARS:
        tenths += 1
    return near + [s for s in fainter if s["v"] <= tenths / 10], tenths / 10, len(near)


def write_lines(path, lines):
    with open(path, "w", encoding="ascii", newline="") as out:
        out.write("".join(line + "\r\n" for line in lines))


def main():
    parser = argparse.ArgumentParser(description="Build the star fields from the KStars star catalogue.")
    parser.add_argument("output", help="directory for SpecFils.dat and the star files")
    parser.add_argument("--catalogue", default=DEFAULT_CATALOGUE, help="KStars stars.dat")
    parser.add_argument("--hipparcos", default=DEFAULT_HIPPARCOS, help="Stellarium's stars/default directory")
    arguments = parser.parse_args()
    stars = read_catalogue(arguments.catalogue)
    hipparcos = read_hipparcos(arguments.hipparcos)
    faint = stellarium_catalogue.read_faint_stars(arguments.hipparcos)
    os.makedirs(arguments.output, exist_ok=True)

    fields = []
    for file_name, title, ra, dec, cluster, start in CANDIDATES:
        if len(fields) == FIELD_COUNT:
            break
        chosen, limit, catalogued = field_stars(stars, faint, ra, dec, file_name in SQUARE_FIELDS)
        if catalogued < MIN_STARS:
            print(f"{title}: only {catalogued} stars to V {CATALOGUE_LIMIT:.1f}, replaced", file=sys.stderr)
            continue
        assert len(file_name) <= 12 and len(title) <= 20 and "'" not in title
        for s in chosen:
            if not s.get("faint"):
                s["hipparcos"] = hipparcos_match(s, hipparcos)
        name_stars(chosen)
        lines = [star_line(s, cluster) for s in sorted(chosen, key=lambda s: (s["ra"], s["dec"]))]
        names = [line.split("'")[1] for line in lines]
        if len(set(names)) != len(names):
            sys.exit(f"{file_name}: two stars of one name: {sorted(n for n in set(names) if names.count(n) > 1)}")
        write_lines(os.path.join(arguments.output, file_name), lines)
        fields.append((ra, dec, file_name, title, start, len(chosen), catalogued, limit))
    if len(fields) < FIELD_COUNT:
        sys.exit(f"only {len(fields)} fields with {MIN_STARS} stars")

    fields.sort()
    write_lines(os.path.join(arguments.output, "SpecFils.dat"),
                [f"'{name}' {fixed(ra, 6)} {fixed(dec, 5)} '{title}' {1 if start else 0}"
                 for ra, dec, name, title, start, _, _, _ in fields])
    print("| Title | File | RA (h) | Dec (deg) | Stars | to V 9 | V limit |")
    print("|---|---|---|---|---|---|---|")
    for ra, dec, name, title, start, count, catalogued, limit in fields:
        print(f"| {title}{' (start)' if start else ''} | {name} | {fixed(ra, 4)} | {fixed(dec, 3)} | {count} | {catalogued} | {limit:.1f} |")


if __name__ == "__main__":
    main()
