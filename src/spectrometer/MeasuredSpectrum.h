#pragma once

#include <optional>
#include <string>
#include <vector>

namespace spectrometer {

// A spectrum as another program wrote it: samples at any wavelengths, in any order, with holes.
// Readers give wavelengths in Angstroms and leave every other judgement to the import.
struct MeasuredSpectrum {
    std::vector<double> Wavelength;  // Angstroms, in the file's order
    std::vector<double> Flux;        // NaN where the file marks a sample as missing
    bool Vacuum = false;             // wavelengths in vacuum, by the file's word or its format's rule
    std::string Object;              // the name the file gives the object; empty when none
    double ResolutionFwhm = 0.0;     // Angstroms, where the file tells one for all; 0 when it does not
    std::vector<double> SampleFwhm;  // Angstroms, sample by sample, where the file tells it (CALSPEC)
};

// A read spectrum, or why the file holds none; Problem names no file (the caller does).
struct MeasuredSpectrumRead {
    std::optional<MeasuredSpectrum> Spectrum;
    std::string Problem;
    int IoResult = 0;  // of opening the file; the file opened when 0
};

// Reads a FITS file (gzipped or not) or a text file of wavelength and flux columns, told apart by
// the first bytes.
MeasuredSpectrumRead ReadMeasuredSpectrum(const std::string& path);

}  // namespace spectrometer
