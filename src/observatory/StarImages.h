#pragma once

#include <array>
#include <cstdint>

namespace platform {
class Canvas;
}

namespace observatory {

// The pictures of stars in the sky view: class 0 is the brightest, 10 the faintest; each is a
// grey profile of 11 x 11 pixels around the star's pixel.
class StarImages {
public:
    static constexpr int ClassCount = 11;
    static constexpr int Size = 11;
    static constexpr int HalfSize = 6;
    static constexpr int FaintestClass = ClassCount - 1;
    // Fainter pixels are left out, so that only the core of a faint star shows.
    static constexpr int LeastLevel = 30;

    // Each class is 0.6 times as bright as the one before it.
    void Build(std::int16_t classOffset, bool truncate);
    // Levels 0-255; column i and row j count from 0.
    std::uint8_t Level(int k, int i, int j) const { return levels_[k][i][j]; }
    // min(10, v - offset), v the magnitude rounded (or truncated); brighter than 0 stays negative.
    std::int16_t MagClass(long double vMag) const;
    // Draws image k centred on (x, y), each pixel only where it is brighter than what is there.
    void Draw(platform::Canvas& canvas, int k, int x, int y) const;

private:
    using Image = std::array<std::array<std::uint8_t, Size>, Size>;
    std::array<Image, ClassCount> levels_{};
    std::int16_t classOffset_ = 0;
    bool truncate_ = false;
};

}  // namespace observatory
