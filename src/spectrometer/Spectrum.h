#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/TabulatedFunction.h"

namespace spectrometer {

// Magnitude of a spectrum whose file header gives none.
inline constexpr long double NoMagnitude = 99.0L;

// A spectrum read from a file: intensities on an equally spaced wavelength grid.
class Spectrum : public foundation::TabulatedFunction {
public:
    bool Loaded = false;
    std::int16_t IOResult = 0;
    std::string Name;
    long double Magnitude = NoMagnitude;
};

// Reads a spectrum file; Loaded and IOResult tell how it went.
Spectrum LoadSpectrum(std::string_view path);

}  // namespace spectrometer
