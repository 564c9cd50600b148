#!/usr/bin/env python3
"""Compares the library's A0 V and G2 V with real flux spectra: Vega, and the mean of three solar
analogs, from the HST CALSPEC set that Debian's python3-pysynphot ships. The library spectrum is
smoothed to the real spectrum's resolution and sampled at its wavelengths (turned from vacuum to
air, and shifted to rest by the best-fitting shift), then fitted as real = library x (a + b x) by
least squares; the rms of the residuals in per cent of the mean is the figure. Fails where a figure
is at or above its limit.

Usage: compare-real-stars.py CALSPEC_DIR DATA_DIR [--plot OUTPUT_DIR]
Needs numpy and astropy (Debian python3-numpy, python3-astropy); the plots need matplotlib."""
import argparse
import os
import sys

import numpy as np
from astropy.io import fits

LIBRARY_FWHM = 3.0   # Angstroms, the library's instrument
FOS_FWHM = 3.2       # Angstroms: FOS G400H, R ~ 1300 near 4200 A; its files give no width
FROM, TO = 3920.0, 4480.0  # clear of the library's ends by more than the smoothing kernel
# Each real star is moved onto the library's rest wavelengths by the shift that fits best within
# this reach: its radial velocity, and for the older spectra any offset of their wavelength scale.
SHIFT_REACH, SHIFT_STEP = 4.0, 0.05

# (library file, real stars, their resolution, rms limit in per cent)
CASES = [
    ("A0V.SPC", ["alpha_lyr_stis_010.fits"], None, 3.0),
    # The three analogs lie about 2 % from their mean; the library's forest of weak lines stands at
    # the lines found in that mean (tools/find-forest-lines.py).
    ("G2V.SPC", ["p041c_001.fits", "p177d_001.fits", "p330e_001.fits"], FOS_FWHM, 4.0),
]


def vacuum_to_air(wavelength):
    """Morton (2000), after Ciddor (1996); wavelengths in Angstroms."""
    s2 = (1e4 / wavelength) ** 2
    return wavelength / (1 + 8.34254e-5 + 2.406147e-2 / (130 - s2) + 1.5998e-4 / (38.9 - s2))


def read_library(path):
    with open(path, encoding="ascii") as f:
        rows = [line.split() for line in f if "'" not in line and line.strip()]
    return np.array([float(r[0]) for r in rows]), np.array([float(r[1]) for r in rows])


def read_calspec(path):
    """Air wavelengths, flux and resolution (FWHM, A, None where not given) over the compared range."""
    data = fits.open(path)[1].data
    air = vacuum_to_air(np.asarray(data["WAVELENGTH"], dtype=float))
    inside = (air >= FROM) & (air <= TO)
    fwhm = np.asarray(data["FWHM"], dtype=float)[inside]
    resolution = float(fwhm[0]) if np.isfinite(fwhm).any() else None
    return air[inside], np.asarray(data["FLUX"], dtype=float)[inside], resolution


def smoothed(wavelength, flux, fwhm):
    """The library at a coarser resolution: a Gaussian of the width the two resolutions differ by."""
    extra = np.sqrt(max(fwhm ** 2 - LIBRARY_FWHM ** 2, 0.0))
    if extra == 0:
        return flux
    sigma = extra / np.sqrt(np.log(256)) / (wavelength[1] - wavelength[0])
    offsets = np.arange(-int(4 * sigma) - 1, int(4 * sigma) + 2)
    kernel = np.exp(-0.5 * (offsets / sigma) ** 2)
    padded = np.pad(flux, len(offsets) // 2, mode="edge")
    return np.convolve(padded, kernel / kernel.sum(), mode="valid")


def tilt_fit(real, model, wavelength):
    """Residuals of real = model x (a + b x), x from -1 to 1, in per cent of the real mean."""
    x = (wavelength - wavelength.mean()) / (np.ptp(wavelength) / 2)
    design = np.column_stack([model, model * x])
    coefficients, *_ = np.linalg.lstsq(design, real, rcond=None)
    fitted = design @ coefficients
    return 100 * (real - fitted) / real.mean(), fitted


def rest_shift(wavelength, flux, library_wavelength, library):
    """The shift to subtract from the star's wavelengths that fits it best to the library."""
    inside = (wavelength >= FROM + SHIFT_REACH) & (wavelength <= TO - SHIFT_REACH)
    w, f = wavelength[inside], flux[inside]

    def misfit(shift):
        return rms(tilt_fit(f, np.interp(w - shift, library_wavelength, library), w)[0])

    return min(np.arange(-SHIFT_REACH, SHIFT_REACH + SHIFT_STEP / 2, SHIFT_STEP), key=misfit)


def rms(residuals):
    return float(np.sqrt(np.mean(residuals ** 2)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("calspec")
    parser.add_argument("data")
    parser.add_argument("--plot", help="write PNG plots of each comparison into this directory")
    args = parser.parse_args()

    failed = False
    for library_file, stars, resolution, limit in CASES:
        library_wavelength, library_flux = read_library(os.path.join(args.data, library_file))
        spectra = [read_calspec(os.path.join(args.calspec, star)) for star in stars]
        grid = spectra[0][0]
        fwhm = resolution if resolution is not None else spectra[0][2]
        library = smoothed(library_wavelength, library_flux, fwhm)
        shifts = [rest_shift(w, f, library_wavelength, library) for w, f, _ in spectra]
        # Several stars: each at rest and scaled to its mean, then averaged on the first one's wavelengths.
        rest = [(w - shift, f / f.mean()) for (w, f, _), shift in zip(spectra, shifts)]
        grid = grid[(grid - shifts[0] >= FROM) & (grid - shifts[0] <= TO)] - shifts[0]
        real = np.mean([np.interp(grid, w, f) for w, f in rest], axis=0)
        model = np.interp(grid, library_wavelength, library)
        residuals, fitted = tilt_fit(real, model, grid)
        figure = rms(residuals)
        spread = ""
        if len(spectra) > 1:
            others = [rms(tilt_fit(np.interp(grid, w, f), real, grid)[0]) for w, f in rest]
            spread = ", each star against the mean " + ", ".join(f"{o:.2f} %" for o in others)
        moved = ", ".join(f"{shift:+.2f}" for shift in shifts)
        print(f"{library_file} against {' + '.join(stars)} at {fwhm:.1f} A, shifted by {moved} A: "
              f"rms {figure:.2f} % (limit {limit:.1f} %){spread}")
        failed |= figure >= limit
        if args.plot:
            plot(args.plot, library_file, stars, grid, real, fitted, residuals)
    if failed:
        sys.exit("the library is further from the real stars than the limits allow")


def plot(directory, library_file, stars, grid, real, fitted, residuals):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    figure, (top, bottom) = plt.subplots(2, 1, figsize=(12, 7), sharex=True, height_ratios=[3, 1])
    top.plot(grid, real, "k", lw=1, label=" + ".join(s.split("_")[0] for s in stars))
    top.plot(grid, fitted, "r", lw=1, label=library_file + " (scaled and tilted)")
    top.legend()
    bottom.plot(grid, residuals, "b", lw=0.8)
    bottom.axhline(0, color="gray", lw=0.5)
    bottom.set_ylabel("real - library (%)")
    bottom.set_xlabel("wavelength in air (A)")
    figure.tight_layout()
    figure.savefig(os.path.join(directory, library_file.replace(".SPC", ".png")), dpi=90)
    plt.close(figure)


if __name__ == "__main__":
    main()
