#pragma once

#include <array>
#include <cstdint>

namespace spectrometer {

// One channel of the spectrometer's detector.
struct Channel {
    long double Intensity = 0.0L;
    std::int32_t Count = 0;
    std::int16_t PlotY = 0;
    bool OnBlack = true;
};

inline constexpr int ChannelCount = 600;

// Channel i (1-based) is element i - 1.
using ChannelArray = std::array<Channel, ChannelCount>;

}  // namespace spectrometer
