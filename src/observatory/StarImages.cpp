#include "observatory/StarImages.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Canvas.h"

namespace observatory {

namespace {

// The brightness profile of a star on the photographic plates the sky view imitates; line i is
// column i of the image, top to bottom.
constexpr int Profile[StarImages::Size][StarImages::Size] = {
    {17, 30, 43, 44, 57, 60, 65, 63, 61, 31, 25},
    {21, 38, 69, 83, 103, 127, 138, 136, 81, 59, 33},
    {44, 62, 94, 171, 277, 373, 426, 342, 191, 100, 53},
    {51, 96, 184, 405, 893, 1702, 2095, 1153, 437, 179, 88},
    {58, 119, 327, 1006, 3097, 8522, 10084, 3717, 924, 284, 115},
    {64, 145, 417, 1510, 6110, 17209, 14664, 4482, 1001, 287, 122},
    {57, 110, 304, 1056, 3072, 6022, 4962, 1741, 539, 196, 97},
    {60, 80, 149, 391, 763, 1006, 808, 469, 239, 115, 67},
    {43, 52, 84, 142, 227, 275, 210, 162, 105, 71, 40},
    {23, 26, 54, 66, 102, 115, 94, 71, 62, 44, 37},
    {21, 28, 35, 36, 54, 65, 61, 40, 41, 34, 22},
};

constexpr long double ClassRatio = 0.6L;

}  // namespace

void StarImages::Build(std::int16_t classOffset, bool truncate) {
    classOffset_ = classOffset;
    truncate_ = truncate;
    for (int k = 0; k < ClassCount; ++k) {
        const long double factor = powl(ClassRatio, static_cast<long double>(k));
        Image& image = levels_[k];
        for (int i = 0; i < Size; ++i) {
            for (int j = 0; j < Size; ++j) {
                const long double level = std::min(255.0L, nearbyintl(factor * Profile[i][j]));
                image[i][j] = static_cast<std::uint8_t>(level);
            }
        }
    }
}

std::int16_t StarImages::MagClass(long double vMag) const {
    const long double v = truncate_ ? truncl(vMag) : nearbyintl(vMag);
    // A magnitude no star has must not wrap round into a bright class.
    constexpr long double Brightest = std::numeric_limits<std::int16_t>::min();
    return static_cast<std::int16_t>(std::clamp<long double>(v - classOffset_, Brightest, FaintestClass));
}

void StarImages::Draw(platform::Canvas& canvas, int k, int x, int y) const {
    const Image& image = levels_[k];
    for (int i = 0; i < Size; ++i) {
        for (int j = 0; j < Size; ++j) {
            const std::uint8_t level = image[i][j];
            if (level < LeastLevel) continue;
            const int px = x + i + 1 - HalfSize;
            const int py = y + j + 1 - HalfSize;
            if (canvas.GetPixel(px, py).Red < level) canvas.SetPixel(px, py, platform::Rgb(level, level, level));
        }
    }
}

}  // namespace observatory
