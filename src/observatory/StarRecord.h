#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace observatory {

inline constexpr std::size_t StarNameLength = 15;
inline constexpr std::size_t StarLabelLength = 23;

// One star of a field's star file, with the place the sky view gives it in the field image.
struct StarRecord {
    std::string Name;
    long double RA = 0.0L;   // hours
    long double Dec = 0.0L;  // degrees
    long double VMag = 0.0L;
    // Carried from the file; nothing in the program reads them.
    long double Extra1 = 0.0L;
    long double Extra2 = 0.0L;
    long double Extra3 = 0.0L;
    // Not 0: the sky view does not draw the star, but the nearest-star search still finds it.
    std::uint8_t Hidden = 0;
    // Key of the star's spectrum in the spectra index.
    std::int32_t SpectrumCode = 0;
    std::string Label;
    // Filled in by the sky view when it loads the field.
    long double ScreenX = 0.0L;
    long double ScreenY = 0.0L;
    std::int16_t MagClass = 0;
};

}  // namespace observatory
