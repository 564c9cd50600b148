#!/usr/bin/env python3
"""Computes the program's library of stellar spectra and writes it with its lists.

Every spectrum comes from one model: the Planck continuum of the star's effective temperature times
the absorption of the lines and molecular bands that classifiers use between 3900 and 4500 A. Line
strengths are equivalent widths tabulated at anchor spectral types and interpolated smoothly
(monotone cubic, so that no table overshoots); luminosity acts through surface gravity on the Balmer
wings and through factors on the lines that the MK system reads as luminosity criteria. Each line is
a pseudo-Voigt profile; the spectrum is computed on a fine grid, convolved with the instrument's
Gaussian, sampled every Angstrom and normalised to 1.0 at its brightest sample.

Writes into OUTDIR: the spectrum files (*.SPC), the spectra index "JSpec.spi", the atlas list
"Atlas2.lst" and the atlas files. Output is the same byte for byte on every run.
Usage: make-library.py OUTDIR
"""
import math
import os
import random
import sys

# ---------------------------------------------------------------------------------------------
# Spectral types. The temperature type is 10 x class index (O=0 ... M=6) + subclass; the
# luminosity class is 1 (supergiant), 3 (giant) or 5 (dwarf), as in the program's spectrum codes.

CLASS_LETTERS = "OBAFGKM"
LUMINOSITY_NAMES = {1: "I", 3: "III", 5: "V"}
START, END = 3900, 4500          # sampled range, Angstroms, one sample per Angstrom
INSTRUMENT_FWHM = 3.0            # the simulated spectrograph's resolution, Angstroms
FINE_STEP = 0.2                  # model grid; finer than the narrowest intrinsic line (0.4 A)
MARGIN = 60.0                    # lines beyond the range still reach into it with their wings
MAX_DEPTH = 0.92                 # deepest intrinsic core of a saturated line; stronger lines widen


def type_code(name):
    """'K2' -> 52."""
    return 10 * CLASS_LETTERS.index(name[0]) + int(name[1:])


def type_name(t):
    return f"{CLASS_LETTERS[t // 10]}{t % 10}"


# ---------------------------------------------------------------------------------------------
# Interpolation: Fritsch-Carlson monotone cubic through the anchors, constant beyond them.

def interpolate(anchors, x):
    xs = sorted(anchors)
    ys = [anchors[k] for k in xs]
    if x <= xs[0]:
        return ys[0]
    if x >= xs[-1]:
        return ys[-1]
    n = len(xs)
    secants = [(ys[i + 1] - ys[i]) / (xs[i + 1] - xs[i]) for i in range(n - 1)]
    tangents = [secants[0]] + [0.0 if secants[i - 1] * secants[i] <= 0 else (secants[i - 1] + secants[i]) / 2
                               for i in range(1, n - 1)] + [secants[-1]]
    for i in range(n - 1):
        if secants[i] == 0:
            tangents[i] = tangents[i + 1] = 0.0
            continue
        a, b = tangents[i] / secants[i], tangents[i + 1] / secants[i]
        if a * a + b * b > 9:
            scale = 3 / math.hypot(a, b)
            tangents[i], tangents[i + 1] = scale * a * secants[i], scale * b * secants[i]
    i = max(k for k in range(n - 1) if xs[k] <= x)
    h = xs[i + 1] - xs[i]
    s = (x - xs[i]) / h
    return ((2 * s ** 3 - 3 * s ** 2 + 1) * ys[i] + (s ** 3 - 2 * s ** 2 + s) * h * tangents[i]
            + (-2 * s ** 3 + 3 * s ** 2) * ys[i + 1] + (s ** 3 - s ** 2) * h * tangents[i + 1])


# ---------------------------------------------------------------------------------------------
# Stellar parameters per luminosity class, keyed by temperature type.

# Effective temperatures (K): the calibration of the MK types in Cox (ed.), Allen's Astrophysical
# Quantities (2000), rounded; intermediate types are interpolated.
TEFF = {
    5: {5: 42000, 6: 39500, 8: 35800, 10: 30000, 13: 18700, 15: 15400, 18: 11900, 20: 9520, 22: 8970,
        25: 8200, 30: 7200, 32: 6890, 35: 6440, 38: 6200, 40: 6030, 42: 5860, 45: 5770, 48: 5570, 50: 5250,
        52: 4900, 55: 4350, 57: 4060, 60: 3850, 62: 3580, 65: 3240, 68: 2640},
    3: {5: 39400, 6: 37800, 8: 34700, 10: 29000, 13: 17100, 15: 15000, 18: 12400, 20: 10100, 25: 8100,
        30: 7150, 35: 6470, 40: 5850, 45: 5150, 48: 4900, 50: 4750, 52: 4450, 55: 3950, 60: 3800, 62: 3660,
        65: 3330},
    1: {5: 40300, 6: 39000, 8: 34200, 10: 26000, 13: 16200, 15: 13600, 18: 11200, 20: 9730, 25: 8510,
        30: 7700, 35: 6900, 40: 5550, 45: 4850, 50: 4420, 55: 3850, 60: 3650, 62: 3450, 65: 2800},
}

# Surface gravity, log g (cgs), rounded from the same calibration and the ranges quoted by
# Gray & Corbally (2009) for each class.
LOG_G = {
    5: {5: 3.9, 10: 3.9, 15: 4.0, 20: 4.1, 25: 4.2, 30: 4.3, 40: 4.4, 50: 4.5, 55: 4.6, 60: 4.6, 65: 4.9},
    3: {5: 3.6, 10: 3.5, 20: 3.5, 30: 3.2, 40: 2.8, 45: 2.6, 50: 2.3, 55: 1.7, 60: 1.4, 65: 0.9},
    1: {5: 3.4, 10: 3.0, 15: 2.4, 20: 1.8, 30: 1.5, 40: 1.2, 50: 0.8, 60: 0.3, 65: 0.0},
}

# Colour temperature of the continuum over the Teff: between the Balmer jump and 4500 A the flux of
# B to F stars falls to the red more steeply than a Planck function of their effective temperature
# (the Paschen continuum; Vega's F(4470)/F(4170) is 0.82 where 9500 K gives 0.91).
COLOUR_TEMPERATURE = {10: 1.0, 15: 1.15, 20: 1.5, 25: 1.35, 30: 1.15, 35: 1.05, 40: 1.0}

# Intrinsic Gaussian width of metal lines (FWHM, A): thermal and turbulent broadening plus the
# typical rotation of each type (B and A stars rotate fast, v sin i ~ 150 km/s; F5 and later slowly),
# after Gray & Corbally (2009) and Jaschek & Jaschek (1987).
LINE_WIDTH = {5: 3.0, 15: 3.0, 20: 2.5, 25: 2.0, 30: 1.2, 35: 0.7, 40: 0.4, 69: 0.4}

# ---------------------------------------------------------------------------------------------
# Line strengths: equivalent widths (A) of main-sequence stars at anchor types. Values are read
# from the trends and measurements in Gray & Corbally (2009), Jaschek & Jaschek (1987) and the
# sequences of Morgan, Keenan & Kellman (1943), rounded; solar values from
# Moore, Minnaert & Houtgast (1966). A curve without its own unit is relative: each line scales it.

CURVES = {
    # H gamma. Peaks at A1-A2 and falls to both sides.
    # The A stars' Stark wings reach 40 A and more from the line centre (Vega, CALSPEC).
    "balmer": {5: 2.4, 9: 3.0, 10: 3.5, 12: 5.0, 15: 7.5, 18: 12.5, 20: 20.0, 21: 20.5, 22: 20.0, 25: 16.0,
               27: 13.0, 30: 10.0, 32: 7.5, 35: 5.5, 38: 4.3, 40: 3.6, 45: 2.7, 50: 2.1, 55: 1.4, 60: 0.9,
               65: 0.5, 69: 0.3},
    # Ca II K. Interstellar-weak in B stars, the main temperature criterion of the A stars, then
    # rising through F, G and K (solar K ~ 20 A with its damping wings over a wide band).
    "ca2": {5: 0.05, 10: 0.1, 15: 0.2, 18: 0.3, 20: 0.4, 21: 0.6, 22: 0.9, 23: 1.3, 25: 2.5, 27: 3.6, 30: 5.0,
            32: 6.0, 35: 8.5, 38: 12.0, 40: 16.0, 42: 18.5, 45: 21.0, 48: 22.5, 50: 24.0, 52: 26.0, 55: 30.0,
            57: 30.0, 60: 27.0, 65: 21.0, 69: 17.0},
    # He I 4471: appears at O5, peaks at B2, fades through late B, gone at A0.
    "he1": {5: 0.25, 7: 0.5, 8: 0.65, 9: 0.85, 10: 1.0, 11: 1.15, 12: 1.25, 13: 1.15, 15: 0.85, 17: 0.6,
            18: 0.4, 19: 0.15, 20: 0.0},
    # He II 4200: the O-star criterion, vanishing at B0.5.
    "he2": {5: 0.6, 6: 0.55, 7: 0.45, 8: 0.35, 9: 0.18, 10: 0.05, 11: 0.0},
    # N III 4097 in O stars, on the blue wing of H delta.
    "n3": {5: 0.4, 7: 0.3, 9: 0.15, 10: 0.05, 11: 0.0},
    # Si IV 4089: late O and B0 (Si IV 4089 / He I 4026 is the O9-B0 criterion).
    "si4": {5: 0.1, 7: 0.2, 9: 0.35, 10: 0.35, 11: 0.2, 12: 0.08, 13: 0.0},
    # O II, N II and C II of the early B stars.
    "o2": {8: 0.0, 9: 0.08, 10: 0.15, 11: 0.2, 12: 0.2, 13: 0.15, 15: 0.05, 17: 0.0},
    "n2": {9: 0.0, 10: 0.1, 11: 0.15, 12: 0.15, 13: 0.1, 15: 0.03, 17: 0.0},
    "c2": {9: 0.0, 10: 0.1, 12: 0.2, 15: 0.25, 18: 0.15, 20: 0.05, 22: 0.0},
    # Si II 4128/4131: late B to early A (each line 0.6 of the curve, 0.13 A in Vega).
    "si2": {10: 0.0, 12: 0.05, 15: 0.12, 18: 0.2, 20: 0.22, 22: 0.22, 25: 0.18, 30: 0.14, 35: 0.1, 40: 0.06,
            50: 0.03, 55: 0.0},
    # Mg II 4481: grows through B (He I 4471 = Mg II 4481 near B8), flat through A-F.
    "mg2": {5: 0.0, 10: 0.08, 15: 0.25, 18: 0.35, 20: 0.4, 22: 0.45, 25: 0.45, 30: 0.45, 35: 0.4, 40: 0.3,
            45: 0.25, 50: 0.2, 55: 0.15, 60: 0.1, 69: 0.05},
    # Neutral metals relative to the Sun (G2 V = 1): absent in B, growing through A-F, strongest
    # in K and early M, then drowned by the molecular bands.
    "neutral": {15: 0.0, 18: 0.01, 20: 0.03, 22: 0.05, 25: 0.12, 30: 0.3, 35: 0.55, 40: 0.85, 42: 1.0, 45: 1.1,
                50: 1.25, 55: 1.35, 60: 1.3, 62: 1.2, 65: 1.0, 69: 0.8},
    # Singly ionised metals (Fe II, Ti II) relative to their peak at F0-F5.
    "ionised": {10: 0.0, 15: 0.03, 18: 0.1, 20: 0.25, 22: 0.4, 25: 0.7, 30: 1.0, 35: 1.0, 40: 0.85, 42: 0.8,
                45: 0.7, 50: 0.55, 55: 0.3, 60: 0.15, 65: 0.08, 69: 0.05},
    # Sr II 4077 (A): appears in late A, strongest in G and early K dwarfs; with the lines it is
    # blended with at 3 A (solar 0.43 A alone, 0.7 A at this resolution in the solar analogs).
    "sr2": {15: 0.0, 18: 0.05, 20: 0.13, 22: 0.19, 25: 0.32, 30: 0.48, 35: 0.61, 40: 0.67, 45: 0.69, 50: 0.67,
            55: 0.61, 60: 0.48, 65: 0.32, 69: 0.24},
    # Y II 4375 (A).
    "y2": {18: 0.0, 20: 0.02, 25: 0.06, 30: 0.12, 35: 0.17, 40: 0.2, 45: 0.2, 50: 0.18, 55: 0.15, 60: 0.1,
           65: 0.06},
    # Ca I 4227 (A): the resonance line grows steadily and is strongest in late K and M dwarfs,
    # where pressure-broadened wings make it the most conspicuous atomic line (solar 1.5 A; the
    # solar analogs show 1.1 A at 3 A resolution).
    "ca1": {18: 0.0, 20: 0.02, 25: 0.1, 30: 0.3, 35: 0.6, 40: 0.85, 42: 1.1, 45: 1.4, 48: 1.8, 50: 2.2,
            52: 2.8, 55: 4.5, 57: 5.5, 60: 6.5, 62: 7.5, 65: 8.5, 69: 8.0},
    # CH G band 4300-4310, total (A): from late F, strongest at late G-early K.
    "gband": {25: 0.0, 30: 0.5, 32: 1.2, 35: 2.5, 38: 4.0, 40: 5.0, 42: 6.0, 45: 7.0, 48: 7.6, 50: 8.0,
              52: 8.0, 55: 7.0, 57: 6.0, 60: 5.0, 62: 4.0, 65: 2.5, 69: 1.5},
    # CN 4216 band, total (A) in dwarfs; giants have it several times stronger.
    "cn": {40: 0.0, 45: 0.3, 48: 0.5, 50: 0.7, 52: 0.8, 55: 0.8, 57: 0.6, 60: 0.4, 62: 0.2, 65: 0.0},
    # TiO band-head depth (fraction of the continuum at the 4462 head): from K7, defining M types.
    "tio": {55: 0.0, 57: 0.05, 60: 0.12, 61: 0.17, 62: 0.24, 63: 0.32, 64: 0.4, 65: 0.48, 67: 0.6, 69: 0.7},
    # Blanketing of the M continua: loss of flux at 3900 relative to 4500 (optical depth).
    "blanket": {52: 0.0, 55: 0.05, 57: 0.1, 60: 0.2, 62: 0.35, 64: 0.55, 65: 0.65, 69: 1.0},
}

# Luminosity factors (giant, supergiant) on each curve at the same temperature type. The MK
# luminosity criteria: ionised lines (Sr II, Y II, Fe II, Ti II) and CN grow with luminosity, the
# gravity-sensitive Ca I 4227 weakens; Si IV, Si II, O II and N II are stronger in early-type
# supergiants (Gray & Corbally 2009; Jaschek & Jaschek 1987). The Balmer lines
# are treated through gravity (BALMER_GRAVITY). Curves not listed are the same in all classes.
LUMINOSITY_FACTORS = {
    "ionised": (1.35, 1.9), "sr2": (1.7, 2.6), "y2": (1.6, 2.3), "cn": (3.5, 4.5), "ca1": (0.7, 0.6),
    "si4": (1.3, 1.9), "si2": (1.3, 1.8), "o2": (1.2, 1.5), "n2": (1.2, 1.5), "n3": (1.2, 1.5),
}

# Balmer profiles. The Stark wings scale with the electron pressure, so their equivalent width
# goes as g^p; p fades out through F because cooler stars form their hydrogen lines with little
# pressure broadening (hydrogen is a luminosity criterion from B to early F only). p = 0.3 makes an
# A0 I's H gamma a fifth to a quarter of an A0 V's, as measured (Jaschek & Jaschek 1987).
BALMER_GRAVITY = {5: 0.3, 30: 0.3, 35: 0.15, 40: 0.05, 45: 0.0}
# Central depth of the intrinsic profile: shallow broad lines in O stars, deep in A-F.
BALMER_DEPTH = {5: 0.28, 10: 0.35, 15: 0.5, 20: 0.65, 30: 0.65, 40: 0.4, 50: 0.35, 60: 0.3}
# Lorentzian share of the pseudo-Voigt: Stark wings in hot stars, Doppler cores in cool ones.
BALMER_LORENTZ = {5: 0.85, 20: 0.9, 35: 0.8, 45: 0.5, 55: 0.3}

# Lorentzian share of the pseudo-Voigt for the other kinds of line: damping wings of the strong
# resonance lines, Stark-broadened diffuse He I lines, nearly Gaussian metal lines.
LORENTZ_SHARE = {"resonance": 1.0, "damped": 0.6, "helium": 0.4, "metal": 0.1}
# Ca II H and K are formed so high in the atmosphere that their cores stay shallower than other
# saturated lines, whatever their strength, in the G stars most (the chromosphere fills them in);
# their damping wings carry the equivalent width. By temperature type.
RESONANCE_MAX_DEPTH = {40: 0.8, 45: 0.8, 55: 0.9}

# The lines: (wavelength A, label, curve, scale, profile). The scale multiplies the curve: for the
# relative curves it is the line's equivalent width at the curve's unit (solar for neutral metals,
# Moore et al. 1966; F0 V for ionised ones).
LINES = [
    # Balmer series, relative to H gamma.
    (3835.4, "H9", "balmer", 0.6, "balmer"), (3889.1, "H8", "balmer", 0.75, "balmer"),
    (3970.1, "H epsilon", "balmer", 0.9, "balmer"), (4101.7, "H delta", "balmer", 1.0, "balmer"),
    (4340.5, "H gamma", "balmer", 1.0, "balmer"),
    # Ca II H and K (solar H/K ~ 0.75).
    (3933.7, "Ca II K", "ca2", 1.0, "resonance"), (3968.5, "Ca II H", "ca2", 0.75, "resonance"),
    # Helium, relative to He I 4471.
    (4009.3, "He I", "he1", 0.35, "helium"), (4026.2, "He I", "he1", 1.1, "helium"),
    (4120.8, "He I", "he1", 0.3, "helium"), (4143.8, "He I", "he1", 0.5, "helium"),
    (4387.9, "He I", "he1", 0.65, "helium"), (4437.6, "He I", "he1", 0.15, "helium"),
    (4471.5, "He I", "he1", 1.0, "helium"),
    (4199.8, "He II", "he2", 1.0, "helium"),
    # Hot-star metals.
    (4097.3, "N III", "n3", 1.0, "metal"),
    (4088.9, "Si IV", "si4", 1.0, "metal"), (4116.1, "Si IV", "si4", 0.75, "metal"),
    (4069.9, "O II", "o2", 1.0, "metal"), (4075.9, "O II", "o2", 1.0, "metal"),
    (4349.4, "O II", "o2", 0.8, "metal"), (4414.9, "O II", "o2", 0.9, "metal"), (4417.0, "O II", "o2", 0.7, "metal"),
    (3995.0, "N II", "n2", 1.0, "metal"), (4267.2, "C II", "c2", 1.0, "metal"),
    (4128.1, "Si II", "si2", 0.6, "metal"), (4130.9, "Si II", "si2", 0.6, "metal"),
    (4481.2, "Mg II", "mg2", 1.0, "metal"),
    # Neutral metals, solar equivalent widths; those that stand for a blend at 3 A (Cr I 4290,
    # Fe I 4326) or lose part of their width to it (Fe I 4046, 4072, 4250, 4384, 4405) as the solar
    # analogs show them at that resolution.
    (3944.0, "Al I", "neutral", 0.49, "metal"), (3961.5, "Al I", "neutral", 0.62, "metal"),
    (4030.8, "Mn I", "neutral", 0.35, "metal"), (4033.1, "Mn I", "neutral", 0.28, "metal"),
    (4034.5, "Mn I", "neutral", 0.22, "metal"),
    (4045.8, "Fe I", "neutral", 0.75, "metal"), (4063.6, "Fe I", "neutral", 0.79, "metal"),
    (4071.7, "Fe I", "neutral", 0.50, "metal"), (4132.1, "Fe I", "neutral", 0.44, "metal"),
    (4143.9, "Fe I", "neutral", 0.43, "metal"), (4198.3, "Fe I", "neutral", 0.30, "metal"),
    (4199.1, "Fe I", "neutral", 0.30, "metal"), (4202.0, "Fe I", "neutral", 0.33, "metal"),
    (4250.1, "Fe I", "neutral", 0.25, "metal"), (4250.8, "Fe I", "neutral", 0.20, "metal"),
    (4260.5, "Fe I", "neutral", 0.55, "metal"), (4271.8, "Fe I", "neutral", 0.75, "metal"),
    (4325.8, "Fe I", "neutral", 1.10, "metal"), (4383.6, "Fe I", "neutral", 0.70, "metal"),
    (4404.8, "Fe I", "neutral", 0.60, "metal"),
    (4254.3, "Cr I", "neutral", 0.39, "metal"), (4274.8, "Cr I", "neutral", 0.42, "metal"),
    (4289.7, "Cr I", "neutral", 0.60, "metal"),
    (4435.0, "Ca I", "neutral", 0.20, "metal"), (4454.8, "Ca I", "neutral", 0.21, "metal"),
    (4226.7, "Ca I", "ca1", 1.0, "damped"),
    # Ionised metals, equivalent widths at F0 V.
    (4173.5, "Fe II", "ionised", 0.30, "metal"), (4178.9, "Fe II", "ionised", 0.28, "metal"),
    (4233.2, "Fe II", "ionised", 0.40, "metal"), (4296.6, "Fe II", "ionised", 0.12, "metal"),
    (4303.2, "Fe II", "ionised", 0.30, "metal"), (4385.4, "Fe II", "ionised", 0.25, "metal"),
    (4416.8, "Fe II", "ionised", 0.25, "metal"),
    (4300.0, "Ti II", "ionised", 0.30, "metal"), (4395.0, "Ti II", "ionised", 0.35, "metal"),
    (4443.8, "Ti II", "ionised", 0.30, "metal"), (4468.5, "Ti II", "ionised", 0.25, "metal"),
    (4077.7, "Sr II", "sr2", 1.0, "metal"), (4215.5, "Sr II", "sr2", 0.4, "metal"),
    (4374.9, "Y II", "y2", 1.5, "metal"), (4398.0, "Y II", "y2", 0.7, "metal"),
]

# The CH G band: a blend of many lines from 4294 to 4316 A, strongest at 4300-4310; spread here
# over components 1 A apart with this envelope.
G_BAND = [(4294.0 + k, w) for k, w in enumerate(
    [0.2, 0.4, 0.6, 0.8, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.9, 0.7, 0.5, 0.3,
     0.2, 0.1])]

# Molecular bands: (head A, e-folding length A, direction) and for TiO the depth relative to the
# "tio" curve. CN 4216 is degraded to the violet (absorbs blueward of its head); the TiO bands are
# degraded to the red. TiO 4584 and CN 3883 lie outside the range and absorb away from it.
CN_BAND = (4216.0, 25.0, -1)
TIO_BANDS = [(4422.0, 40.0, 1, 0.8), (4462.0, 40.0, 1, 1.0)]

# The unnamed weak lines: the forest of metal lines too weak to list one by one, at the places and
# with the strengths at G2 V that tools/find-forest-lines.py finds in the real solar analogs
# (tools/forest-lines.txt), beside the named lines. Each takes a curve, 3/4 neutral and 1/4
# ionised, and its own temperature sensitivity (exponent on the curve) from a fixed draw.
FOREST_SEED = 1943
FOREST_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "forest-lines.txt")


def forest():
    """(wavelength, curve, strength, exponent) of each forest line: the strength on its curve that
    gives the equivalent width found at G2 V."""
    rng = random.Random(FOREST_SEED)
    g2 = type_code("G2")
    lines = []
    with open(FOREST_FILE, encoding="ascii") as f:
        for row in f:
            if row.startswith("#") or not row.strip():
                continue
            wavelength, width = (float(v) for v in row.split())
            curve = "neutral" if rng.random() < 0.75 else "ionised"
            exponent = 0.7 + 0.6 * rng.random()
            lines.append((wavelength, curve, width / interpolate(CURVES[curve], g2) ** exponent, exponent))
    return lines


# ---------------------------------------------------------------------------------------------
# The library: which spectra are computed, and the atlases.

DWARFS = ["O5", "O7", "O9", "B0", "B1", "B2", "B3", "B5", "B7", "B8", "B9", "A0", "A1", "A2", "A3", "A5", "A7",
          "F0", "F2", "F5", "F8", "G0", "G2", "G5", "G8", "K0", "K2", "K3", "K5", "K7", "M0", "M1", "M2", "M3",
          "M4", "M5"]
# Every subclass from O4 to M6 lies within one subclass of a spectrum of its own class.
GIANTS = ["O5", "O7", "B0", "B3", "B5", "B8", "A0", "A2", "A5", "A7", "F0", "F2", "F5", "F8", "G0", "G2", "G5",
          "G8", "K0", "K1", "K2", "K3", "K4", "K5", "K7", "M0", "M1", "M2", "M3", "M4", "M5"]
SUPERGIANTS = ["O5", "O7", "O9", "B0", "B1", "B3", "B5", "B8", "A0", "A2", "A5", "A7", "F0", "F2", "F5", "F8",
               "G0", "G2", "G5", "G8", "K0", "K2", "K3", "K5", "K7", "M0", "M2", "M5"]
LIBRARY = {5: DWARFS, 3: GIANTS, 1: SUPERGIANTS}

ATLASES = [
    # Each unknown of the exercise has a standard of its class within one subclass.
    ("Main Sequence Standards", "MAINSEQ.ATL", 5,
     ["O5", "O7", "O9", "B2", "B5", "B8", "A0", "A3", "A7", "F0", "F5", "F8", "G0", "G2", "G8", "K0", "K5", "M0",
      "M2", "M5"]),
    ("Giant Standards", "GIANTS.ATL", 3,
     ["B0", "B5", "A0", "A5", "F0", "F5", "G0", "G5", "G8", "K0", "K1", "K2", "K3", "K4", "K5", "M0", "M2", "M3",
      "M4", "M5"]),
    ("Supergiant Standards", "SUPERGNT.ATL", 1,
     ["O9", "B0", "B1", "B3", "B5", "B8", "A0", "A2", "A5", "F0", "F5", "F8", "G0", "G2", "G5", "G8", "K0", "K2",
      "K5", "M2"]),
]

# Types a star catalogue can hand to the index: O3-M9 in the three classes the star files use, with
# the smallest and the largest variant a star's code may carry.
CATALOGUE_TYPES = range(3, 70)
CATALOGUE_VARIANTS = (0, 49)


def spectrum_code(luminosity, t, variant=0):
    return luminosity * 10000 + 100 * t + variant


def file_name(luminosity, t):
    return f"{type_name(t)}{LUMINOSITY_NAMES[luminosity]}.SPC"


def display_name(luminosity, t):
    return f"{type_name(t)} {LUMINOSITY_NAMES[luminosity]}"


# ---------------------------------------------------------------------------------------------
# The model.

def planck(wavelength, temperature):
    """B_lambda up to a constant; wavelength in Angstroms."""
    c2 = 1.438777e8  # second radiation constant, A K
    return wavelength ** -5 / math.expm1(c2 / (wavelength * temperature))


def luminosity_factor(curve, luminosity):
    factors = LUMINOSITY_FACTORS.get(curve)
    return 1.0 if factors is None or luminosity == 5 else factors[0 if luminosity == 3 else 1]


def pseudo_voigt_area(lorentz):
    """Equivalent width of a profile of unit depth and unit FWHM."""
    return lorentz * math.pi / 2 + (1 - lorentz) * math.sqrt(math.pi / math.log(16))


def profile(width, lorentz, depth):
    """Depth at offset x of a pseudo-Voigt of the given FWHM, Lorentzian share and central depth."""
    sigma2 = 2 * (width / math.sqrt(math.log(256))) ** 2
    half2 = (width / 2) ** 2
    return lambda x: depth * (lorentz * half2 / (x * x + half2) + (1 - lorentz) * math.exp(-x * x / sigma2))


class Model:
    def __init__(self, luminosity, t):
        self.luminosity, self.t = luminosity, t
        self.grid = [START - MARGIN + FINE_STEP * i for i in range(int(round((END - START + 2 * MARGIN) / FINE_STEP)) + 1)]
        self.transmission = [1.0] * len(self.grid)

    def absorb(self, centre, width, lorentz, depth):
        """One line; Gaussian-only lines are cut where they no longer matter."""
        shape = profile(width, lorentz, depth)
        reach = len(self.grid) if lorentz > 0.2 else int(6 * width / FINE_STEP) + 1
        middle = int(round((centre - self.grid[0]) / FINE_STEP))
        for i in range(max(0, middle - reach), min(len(self.grid), middle + reach + 1)):
            self.transmission[i] *= 1.0 - shape(self.grid[i] - centre)

    def line(self, centre, equivalent_width, base_width, lorentz, max_depth):
        """A line of the given equivalent width: as narrow as base_width allows, widened when its
        core would be deeper than max_depth (the flat part of the curve of growth)."""
        if equivalent_width <= 0:
            return
        width = max(base_width, equivalent_width / (max_depth * pseudo_voigt_area(lorentz)))
        self.absorb(centre, width, lorentz, equivalent_width / (width * pseudo_voigt_area(lorentz)))

    def band(self, head, length, direction, depth):
        for i, x in enumerate(self.grid):
            beyond = (x - head) * direction
            if beyond >= 0:
                self.transmission[i] *= 1.0 - depth * math.exp(-beyond / length)

    def strength(self, curve):
        return interpolate(CURVES[curve], self.t) * luminosity_factor(curve, self.luminosity)

    def build(self, forest_lines):
        t, lum = self.t, self.luminosity
        metal_width = interpolate(LINE_WIDTH, t)
        gravity = interpolate(LOG_G[lum], t) - interpolate(LOG_G[5], t)
        for centre, _, curve, scale, kind in LINES:
            if kind == "balmer":
                wings = 10 ** (interpolate(BALMER_GRAVITY, t) * gravity)
                self.line(centre, scale * self.strength(curve) * wings, 0.0, interpolate(BALMER_LORENTZ, t),
                          interpolate(BALMER_DEPTH, t))
            else:
                deepest = interpolate(RESONANCE_MAX_DEPTH, t) if kind == "resonance" else MAX_DEPTH
                self.line(centre, scale * self.strength(curve), metal_width, LORENTZ_SHARE[kind], deepest)
        for centre, curve, strength, exponent in forest_lines:
            relative = interpolate(CURVES[curve], t)
            self.line(centre, strength * relative ** exponent * luminosity_factor(curve, lum), metal_width,
                      LORENTZ_SHARE["metal"], MAX_DEPTH)
        g_band = self.strength("gband") / sum(w for _, w in G_BAND)
        for centre, weight in G_BAND:
            self.line(centre, g_band * weight, max(metal_width, 0.6), LORENTZ_SHARE["metal"], MAX_DEPTH)
        head, length, direction = CN_BAND
        self.band(head, length, direction, min(MAX_DEPTH, self.strength("cn") / length))
        for head, length, direction, relative in TIO_BANDS:
            self.band(head, length, direction, relative * self.strength("tio"))

    def sample(self):
        """Continuum x transmission, convolved with the instrument and sampled every Angstrom."""
        temperature = interpolate(TEFF[self.luminosity], self.t) * interpolate(COLOUR_TEMPERATURE, self.t)
        blanket = self.strength("blanket")
        flux = [planck(x, temperature) * math.exp(-blanket * (END - x) / (END - START)) * f
                for x, f in zip(self.grid, self.transmission)]
        sigma = INSTRUMENT_FWHM / math.sqrt(math.log(256))
        reach = int(4 * sigma / FINE_STEP)
        kernel = [math.exp(-0.5 * (k * FINE_STEP / sigma) ** 2) for k in range(-reach, reach + 1)]
        total = sum(kernel)
        samples = []
        for wavelength in range(START, END + 1):
            middle = int(round((wavelength - self.grid[0]) / FINE_STEP))
            samples.append(sum(k * flux[middle - reach + j] for j, k in enumerate(kernel)) / total)
        brightest = max(samples)
        return [s / brightest for s in samples]


def compute_spectrum(luminosity, t, forest_lines):
    model = Model(luminosity, t)
    model.build(forest_lines)
    return model.sample()


# ---------------------------------------------------------------------------------------------
# The index: every library spectrum by its code, plus the entries that keep the program's lookup
# sensible for every type a star may carry.

def class_code(code):
    return round((code % 10000) / 100)


def find_spectrum(entries, code, look_from_greater):
    """The program's lookup: exact code, else walking back from the first greater code the nearest
    entry of the same class code, else the entry just before the greater one. look_from_greater
    also considers the greater entry itself, a reading of the walk some implementation may take."""
    for i, (entry_code, name) in enumerate(entries):
        if entry_code == code:
            return name
        if entry_code > code:
            if i == 0:
                return name
            for j in range(i if look_from_greater else i - 1, -1, -1):
                if class_code(entries[j][0]) == class_code(code):
                    return entries[j][1]
            return entries[i - 1][1]
    return None


def best_spectrum(luminosity, t):
    """The library spectrum a star of type t should get: its own class, the nearest type, and of
    two equally near types the one nearer in temperature."""
    teff = interpolate(TEFF[luminosity], t)
    own = [type_code(name) for name in LIBRARY[luminosity]]
    nearest = min(own, key=lambda s: (abs(s - t), abs(interpolate(TEFF[luminosity], s) - teff)))
    return file_name(luminosity, nearest)


def build_index():
    meaning = {file_name(lum, type_code(n)): (lum, type_code(n)) for lum, names in LIBRARY.items() for n in names}
    entries = sorted((spectrum_code(lum, type_code(n)), file_name(lum, type_code(n)))
                     for lum, names in LIBRARY.items() for n in names)

    best = {(lum, t): best_spectrum(lum, t) for lum in LIBRARY for t in CATALOGUE_TYPES}

    def acceptable(found, luminosity, t):
        if found is None:
            return False
        nearest = meaning[best[luminosity, t]][1]
        return meaning[found][0] == luminosity and abs(meaning[found][1] - t) <= max(abs(nearest - t), 1)

    def misled(entries, variant):
        """The codes with this variant whose lookup goes astray."""
        return [(luminosity, t) for luminosity in LIBRARY for t in CATALOGUE_TYPES
                if not all(acceptable(find_spectrum(entries, spectrum_code(luminosity, t, variant), g), luminosity, t)
                           for g in (False, True))]

    # An added entry changes the walk for its neighbours, so each round adds one and looks again.
    # Plain codes first: their entries serve the variants too.
    for variant in CATALOGUE_VARIANTS:
        while wrong := misled(entries, variant):
            luminosity, t = wrong[0]
            entries = sorted(entries + [(spectrum_code(luminosity, t, variant), best[luminosity, t])])
    if any(misled(entries, variant) for variant in CATALOGUE_VARIANTS):
        sys.exit("make-library.py: the index still misleads some types")
    return entries


# ---------------------------------------------------------------------------------------------
# Output: text files with CR LF line ends, numbers with fixed decimals.

def write_lines(path, lines):
    with open(path, "w", encoding="ascii", newline="") as out:
        out.write("".join(line + "\r\n" for line in lines))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make-library.py OUTDIR")
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    forest_lines = forest()
    for luminosity, names in LIBRARY.items():
        for name in names:
            t = type_code(name)
            samples = compute_spectrum(luminosity, t, forest_lines)
            write_lines(os.path.join(outdir, file_name(luminosity, t)),
                        [f"'{display_name(luminosity, t)}'"] +
                        [f"{START + i:.2f} {v:.4f}" for i, v in enumerate(samples)])
    write_lines(os.path.join(outdir, "JSpec.spi"), [f"{code} '{name}'" for code, name in build_index()])
    write_lines(os.path.join(outdir, "Atlas2.lst"), [f"'{title}' '{atlas}'" for title, atlas, _, _ in ATLASES])
    for _, atlas, luminosity, names in ATLASES:
        write_lines(os.path.join(outdir, atlas),
                    [f"'{display_name(luminosity, type_code(n))}' 0 '{file_name(luminosity, type_code(n))}'"
                     for n in names])


if __name__ == "__main__":
    main()
