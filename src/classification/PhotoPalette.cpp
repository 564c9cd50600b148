#include "classification/PhotoPalette.h"

#include <cmath>
#include <cstdlib>

namespace classification {

PhotoPalette::PhotoPalette() {
    for (int j = 0; j < Levels; ++j) {
        const auto level = static_cast<std::uint8_t>(std::lrint(j * 255.0L / (Levels - 1)));
        entries_[static_cast<std::size_t>(j)] = platform::Rgb(level, level, level);
    }
    for (int g = 0; g < 256; ++g) {
        std::size_t best = 0;
        for (std::size_t j = 1; j < entries_.size(); ++j) {
            if (std::abs(entries_[j].Red - g) < std::abs(entries_[best].Red - g)) best = j;
        }
        nearest_[static_cast<std::size_t>(g)] = static_cast<std::uint8_t>(best);
    }
}

int PhotoGrayLevel(long double v) {
    // Written so that a NaN takes the black branch too.
    if (!(v > 0.0L)) return 0;
    const long double g = sqrtl(v) * 0.9L * 255.0L;
    return g >= 255.0L ? 255 : static_cast<int>(std::lrint(g));
}

}  // namespace classification
