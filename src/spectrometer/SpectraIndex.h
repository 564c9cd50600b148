#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/FileNames.h"
#include "foundation/RecordList.h"

namespace spectrometer {

inline constexpr std::size_t SpectrumFileNameLength = 12;

// One line of the spectra index list: which spectrum file belongs to a star's spectrum code.
struct SpectraIndexEntry {
    std::int32_t SpectrumCode = 0;
    std::string FileName;  // relative to DataDirectory
};

// The spectra index, ordered by ascending code; equal codes keep their file order.
class SpectraIndex : public foundation::RecordList<SpectraIndexEntry> {
public:
    bool Greater(const SpectraIndexEntry& listRecord, const SpectraIndexEntry& newRecord) const override {
        return listRecord.SpectrumCode > newRecord.SpectrumCode;
    }

    bool Loaded = false;
    std::int16_t IOResult = foundation::IoFileNotFound;
};

// Fills `index` from the spectra index list at `path`; an empty path leaves it empty, not loaded,
// with IOResult IoFileNotFound.
void LoadSpectraIndex(std::string_view path, SpectraIndex& index);

// The entry for `code`: the one with that code, else the nearest smaller code of the same class
// (the code's last four digits / 100, rounded), else the largest smaller code, else the first
// entry when `code` is below them all. None when the index is not loaded or `code` is above every
// code. Moves the index's cursor.
std::optional<SpectraIndexEntry> FindSpectrum(SpectraIndex& index, std::int32_t code);

}  // namespace spectrometer
