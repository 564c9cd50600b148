#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace spectrometer {

// The keywords of a 1-D image that place its pixels on the wavelength axis, as read from the file
// (unchecked: any of them may be missing or absurd).
struct AxisKeywords {
    std::int64_t Length = 0;          // NAXIS1
    std::optional<double> Crval;      // CRVAL1
    std::optional<double> Cdelt;      // CDELT1
    std::optional<double> Cd;         // CD1_1
    std::optional<double> Crpix;      // CRPIX1; 1 when missing
    std::optional<std::string> Ctype; // CTYPE1
    std::optional<std::string> Cunit; // CUNIT1
    std::optional<std::int64_t> DcFlag;  // DC-FLAG: 1 for IRAF's log10 axis
};

// The wavelength of every pixel in Angstroms, or what is wrong with the keywords.
struct AxisWavelengths {
    std::vector<double> Wavelength;
    bool Vacuum = false;
    std::string Problem;
};

// The axis types of the FITS standard's spectral coordinates (Greisen et al. 2006, A&A 446, 747):
// WAVE and WAVE-LOG are vacuum wavelengths, AWAV and AWAV-LOG air; a type the standard does not
// know (the "Wavelength" or "Lambda" of reduction tools) and no type at all are taken as air, as
// ground-based spectra are reduced. CD1_1 and CDELT1 both given must agree.
AxisWavelengths WavelengthAxis(const AxisKeywords& keywords);

// Angstroms per unit of a FITS unit text ("Angstrom", "ANGSTROMS", "nm", "um", "m", "0.1 nm");
// none for a unit that is no length. An empty text is Angstroms.
std::optional<double> AngstromsPerUnit(const std::string& unit);

// A binary table's columns by name and unit.
struct TableColumn {
    std::string Name;
    std::string Unit;
};

struct ColumnChoice {
    int Wavelength = -1;  // 0-based; -1 when none is recognised
    int Flux = -1;
    int InverseVariance = -1;  // SDSS's ivar: 0 marks a missing sample
    int Resolution = -1;       // CALSPEC's FWHM in Angstroms
    bool LogWavelength = false;     // log10 of Angstroms (SDSS's loglam)
    double AngstromsPer = 1.0;  // of the wavelength column's unit
    std::string Problem;
};

// Wavelength and flux found by their names (WAVELENGTH, WAVE, LAMBDA, LOGLAM; FLUX, FLUX_DENSITY,
// FLAM, SPEC) without regard to case, the wavelength's unit from its TUNIT.
ColumnChoice ChooseColumns(const std::vector<TableColumn>& columns);

}  // namespace spectrometer
