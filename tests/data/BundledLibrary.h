#pragma once

#include <optional>
#include <string>
#include <vector>

#include "spectrometer/SpectraIndex.h"
#include "spectrometer/Spectrum.h"

// The bundled data directory as the tests of its files read it.
namespace bundled {

std::string DataFile(const std::string& name);

// Spectral type of a library header such as 'K2 III': the temperature type (10 x class index +
// subclass) and the luminosity class as the spectrum codes have it (1, 3 or 5).
struct SpectralType {
    int Temperature = 0;
    int Luminosity = 0;
};

std::optional<SpectralType> ParseType(const std::string& name);

// The bundled spectra index, loaded; the test fails where it cannot be.
void LoadIndex(spectrometer::SpectraIndex& index);
std::vector<spectrometer::SpectraIndexEntry> IndexEntries(spectrometer::SpectraIndex& index);

// A library spectrum of the data directory; the test fails where it cannot be read.
spectrometer::Spectrum Library(const std::string& file);

}  // namespace bundled
