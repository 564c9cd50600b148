#!/usr/bin/env python3
"""Finds the weak lines of the solar-type forest in real spectra: the mean of the three HST CALSPEC
solar analogs that Debian's python3-pysynphot ships, each turned from vacuum to air (Morton 2000)
and moved to rest by the shift that fits it best to the library's G2 V, is divided by the
library's G2 V computed without a forest (its named lines, bands and continuum at the analogs'
resolution, scaled and tilted to them). What absorption is left is taken apart by CLEAN (Hogbom
1974, A&AS 15, 417): the deepest place left gets a line of a part of its depth, whose profile at
the analogs' resolution is taken away, until nothing deeper than a limit is left. Writes the lines,
wavelength in air and equivalent width at G2 V, for tools/make-library.py.

Usage: find-forest-lines.py CALSPEC_DIR OUTDIR  (writes OUTDIR/forest-lines.txt; tools/ holds it)
Needs numpy and astropy (Debian python3-numpy, python3-astropy)."""
import importlib.util
import os
import sys

import numpy as np
from astropy.io import fits

ANALOGS = ["p041c_001.fits", "p177d_001.fits", "p330e_001.fits"]
ANALOG_FWHM = 3.2           # FOS G400H near 4200 A; the files give no width
FROM, TO = 3886.0, 4514.0   # where the library's forest lies (its range and 14 A beyond)
SHIFT_REACH, SHIFT_STEP = 4.0, 0.05
FINE = 0.05                 # Angstroms: the grid CLEAN places lines on
GAIN = 0.3                  # the part of the deepest residual taken at each step
LEAST_DEPTH = 0.005         # residual depth at which CLEAN stops
MOST_LINES = 3000

HERE = os.path.dirname(os.path.abspath(__file__))


def library_module():
    found = importlib.util.spec_from_file_location("make_library", os.path.join(HERE, "make-library.py"))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def vacuum_to_air(wavelength):
    s2 = (1e4 / wavelength) ** 2
    return wavelength / (1 + 8.34254e-5 + 2.406147e-2 / (130 - s2) + 1.5998e-4 / (38.9 - s2))


def gaussian_smooth(grid, flux, fwhm):
    sigma = fwhm / np.sqrt(np.log(256)) / (grid[1] - grid[0])
    offsets = np.arange(-int(4 * sigma) - 1, int(4 * sigma) + 2)
    kernel = np.exp(-0.5 * (offsets / sigma) ** 2)
    return np.convolve(np.pad(flux, len(offsets) // 2, mode="edge"), kernel / kernel.sum(), mode="valid")


def tilt_fitted(real, model, wavelength):
    x = (wavelength - wavelength.mean()) / (np.ptp(wavelength) / 2)
    design = np.column_stack([model, model * x])
    coefficients, *_ = np.linalg.lstsq(design, real, rcond=None)
    return design @ coefficients


def g2v_without_forest(library):
    """The library's G2 V model on its fine grid, without the forest, at the analogs' resolution."""
    model = library.Model(5, library.type_code("G2"))
    model.build([])
    temperature = library.interpolate(library.TEFF[5], model.t) * library.interpolate(library.COLOUR_TEMPERATURE, model.t)
    grid = np.array(model.grid)
    flux = np.array([library.planck(x, temperature) for x in model.grid]) * np.array(model.transmission)
    return grid, gaussian_smooth(grid, flux, ANALOG_FWHM)


def main():
    calspec, output = sys.argv[1], os.path.join(sys.argv[2], "forest-lines.txt")
    library = library_module()
    model_grid, model = g2v_without_forest(library)
    fine = np.arange(FROM - 10, TO + 10 + FINE / 2, FINE)

    spectra = []
    for name in ANALOGS:
        data = fits.open(os.path.join(calspec, name))[1].data
        air = vacuum_to_air(np.asarray(data["WAVELENGTH"], dtype=float))
        flux = np.asarray(data["FLUX"], dtype=float)
        inside = (air > FROM - 30) & (air < TO + 30)
        air, flux = air[inside], flux[inside]

        def misfit(shift):
            w = fine[(fine > FROM + 20) & (fine < TO - 20)]
            real = np.interp(w + shift, air, flux)
            m = np.interp(w, model_grid, model)
            return np.std(real / tilt_fitted(real, m, w))

        shift = min(np.arange(-SHIFT_REACH, SHIFT_REACH + SHIFT_STEP / 2, SHIFT_STEP), key=misfit)
        rest = np.interp(fine, air - shift, flux)
        spectra.append(rest / rest.mean())
    real = np.mean(spectra, axis=0)
    named = np.interp(fine, model_grid, model)
    residual = 1.0 - real / tilt_fitted(real, named, fine)

    # CLEAN with the profile of an unresolved line at the analogs' resolution.
    sigma = ANALOG_FWHM / np.sqrt(np.log(256))
    reach = int(4 * sigma / FINE)
    beam = np.exp(-0.5 * (np.arange(-reach, reach + 1) * FINE / sigma) ** 2)
    lines = {}
    searched = (fine >= FROM) & (fine <= TO)
    for _ in range(MOST_LINES):
        masked = np.where(searched, residual, -np.inf)
        peak = int(np.argmax(masked))
        depth = residual[peak]
        if depth < LEAST_DEPTH:
            break
        taken = GAIN * depth
        low, high = max(0, peak - reach), min(len(fine), peak + reach + 1)
        residual[low:high] -= taken * beam[low - peak + reach:high - peak + reach]
        # Equivalent width of a Gaussian of this depth at the analogs' resolution.
        lines[peak] = lines.get(peak, 0.0) + taken * sigma * np.sqrt(2 * np.pi)
    with open(output, "w", encoding="ascii", newline="\n") as out:
        out.write("# Weak lines of the solar-type forest found by tools/find-forest-lines.py in the mean of the\n"
                  "# HST CALSPEC solar analogs P041C, P177D and P330E (Colina & Bohlin 1997); do not edit by hand.\n"
                  "# wavelength in air (A), equivalent width at G2 V (A)\n")
        for peak in sorted(lines):
            out.write(f"{fine[peak]:.2f} {lines[peak]:.4f}\n")
    print(f"{len(lines)} lines, {sum(lines.values()):.2f} A in all, residual left {np.sqrt(np.mean(residual[searched] ** 2)) * 100:.2f} % rms")


if __name__ == "__main__":
    main()
