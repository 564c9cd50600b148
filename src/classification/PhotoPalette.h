#pragma once

#include <array>
#include <cstdint>

#include "platform/Geometry.h"

namespace classification {

// The 64 grays the photo display draws with: entry j is the gray round(j × 255 / 63).
class PhotoPalette {
public:
    static constexpr int Levels = 64;

    PhotoPalette();

    // j is 0 .. Levels - 1.
    platform::Color Entry(int j) const { return entries_[static_cast<std::size_t>(j)]; }
    // What a palette-relative gray (g, g, g), g 0 .. 255, shows: the nearest entry, the darker one
    // on a tie, as the display matches a colour to a palette.
    platform::Color Shown(int g) const { return entries_[nearest_[static_cast<std::size_t>(g)]]; }

private:
    std::array<platform::Color, Levels> entries_;
    std::array<std::uint8_t, 256> nearest_;
};

// The gray of a photo column with intensity v: round(sqrt(v) × 0.9 × 255), kept to 0 .. 255. An
// intensity below zero (interpolation can undershoot next to zero values) has no square root and
// shows black; one above about 1.23 would pass 255 and shows white.
int PhotoGrayLevel(long double v);

}  // namespace classification
