#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "foundation/TabulatedFunction.h"

namespace spectrometer {

// Magnitude of a spectrum whose file header gives none.
inline constexpr long double NoMagnitude = 99.0L;

// The most data lines a spectrum holds: its number of intervals is 16-bit.
inline constexpr std::size_t MaxSpectrumLines = std::numeric_limits<std::uint16_t>::max() + std::size_t{1};

// A spectrum read from a file: intensities on an equally spaced wavelength grid.
class Spectrum : public foundation::TabulatedFunction {
public:
    bool Loaded = false;
    std::int16_t IOResult = 0;
    // The file opened but has more than MaxSpectrumLines data lines: it is refused, not Loaded,
    // with IOResult 0.
    bool TooLong = false;
    // The first line of the file (from 1) that is not a wavelength and an intensity, read as 0.0
    // all the same; 0 when every sample line is one.
    std::size_t FirstUnreadLine = 0;
    std::string Name;
    long double Magnitude = NoMagnitude;
};

// Reads a spectrum file; Loaded, IOResult, TooLong and FirstUnreadLine tell how it went.
Spectrum LoadSpectrum(std::string_view path);

// Tells the user that the loaded spectrum of `path` has a line that is no sample (FirstUnreadLine),
// so that a spectrum read only in part is not taken for a whole one; nothing when it has none.
void TellUnreadLine(const std::string& path, const Spectrum& spectrum);

}  // namespace spectrometer
