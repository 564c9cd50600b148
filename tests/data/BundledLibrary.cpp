/*
 * Finds files in the bundled data directory, loads the index and spectra from them, and decodes
 * header names into comparable numbers. A failed load is a non-fatal test failure: the caller
 * still gets the object and must check Loaded itself.
 */
#include "data/BundledLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace bundled {

std::string DataFile(const std::string& name) { return (std::filesystem::path(ORVE_BUNDLED_DATA) / name).string(); }

// For 'K2 III', K is at position 5, giving 52, with luminosity 3; classes II and IV give nullopt.
std::optional<SpectralType> ParseType(const std::string& name) {
    static const std::string letters = "OBAFGKM";
    static const std::map<std::string, int> classes = {{"I", 1}, {"III", 3}, {"V", 5}};
    const auto letter = letters.find(name.empty() ? ' ' : name[0]);
    // The length test comes first, so the indexing after it stays in range.
    if (name.size() < 4 || letter == std::string::npos || name[1] < '0' || name[1] > '9' || name[2] != ' ') {
        return std::nullopt;
    }
    const auto luminosity = classes.find(name.substr(3));
    if (luminosity == classes.end()) return std::nullopt;
    return SpectralType{static_cast<int>(10 * letter) + (name[1] - '0'), luminosity->second};
}

void LoadIndex(spectrometer::SpectraIndex& index) {
    spectrometer::LoadSpectraIndex(DataFile("JSpec.spi"), index);
    EXPECT_TRUE(index.Loaded) << "JSpec.spi: IOResult " << index.IOResult;
}

std::vector<spectrometer::SpectraIndexEntry> IndexEntries(spectrometer::SpectraIndex& index) {
    std::vector<spectrometer::SpectraIndexEntry> entries;
    // The walk moves the index's own cursor, so rewind before reading.
    index.ResetCursor();
    for (const auto* entry = index.Next(); entry != nullptr; entry = index.Next()) entries.push_back(*entry);
    return entries;
}

spectrometer::Spectrum Library(const std::string& file) {
    spectrometer::Spectrum spectrum = spectrometer::LoadSpectrum(DataFile(file));
    EXPECT_TRUE(spectrum.Loaded) << file << ": IOResult " << spectrum.IOResult;
    return spectrum;
}

}  // namespace bundled
