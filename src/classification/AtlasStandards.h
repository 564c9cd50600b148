#pragma once

#include <optional>
#include <string>
#include <vector>

#include "classification/RadialVelocity.h"
#include "spectrometer/Spectrum.h"

namespace classification {

struct AtlasStandard {
    std::string Name;
    std::string Atlas;  // the atlas's title in the atlas list
    spectrometer::Spectrum Spectrum;
};

struct AtlasStandards {
    std::vector<AtlasStandard> Standards;
    // What could not be read, in order; when Usable is false the last one says why nothing is.
    std::vector<std::string> Problems;
    bool Usable = false;

    // The standards as the radial velocity takes them; their spectra stay this object's.
    std::vector<ReferenceStandard> References() const;
};

// The standards of every atlas of the atlas list `listName` in `directory`, or of the one whose
// title or file name is `only`, as the atlas window loads them: each atlas's first 20 lines, the
// standards with a spectrum file. A file that cannot be read is a problem and left out.
AtlasStandards LoadAtlasStandards(const std::string& directory, const std::string& listName,
                                  const std::optional<std::string>& only = std::nullopt);

}  // namespace classification
