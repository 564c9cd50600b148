#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace app {

// One telescope of the exercise, as the options file keeps it.
struct TelescopeParams {
    // Sizes of the texts in the file, NUL included: a text keeps one character less.
    static constexpr std::size_t SiteSize = 36;
    static constexpr std::size_t NameSize = 39;

    std::string Site;             // observatory name
    std::string Name;             // telescope name
    float Availability = 0.0f;    // chance, 0 to 1, that a request for time is granted
    std::uint8_t MinAlloc = 0;    // fewest stars granted
    std::uint8_t MaxAlloc = 0;    // most stars granted
    std::uint8_t ReapplyWaitMin = 0;  // minutes before a refused request may be repeated
    float FinderFactor = 0.0f;    // magnitudes, finder view
    float ScopeFactor = 0.0f;     // magnitudes added to the base magnitude while in use
};

}  // namespace app
