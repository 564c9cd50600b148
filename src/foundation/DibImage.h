#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace foundation {

struct RgbEntry {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;

    friend bool operator==(const RgbEntry&, const RgbEntry&) = default;
};

// A palette bitmap (1 to 8 bits per pixel) as read from a ".bmp" file with a 40-byte header.
struct DibImage {
    bool Loaded = false;
    std::int16_t IOResult = 0;
    std::vector<std::uint8_t> Info;  // information header and full colour table, as stored
    std::vector<std::uint8_t> Bits;  // pixel rows, bottom-up, as stored
    std::vector<RgbEntry> Palette;   // the colours the picture says it uses
    std::uint16_t InfoSize = 0;

    // 0 when Info holds no header.
    std::int32_t Width() const;
    std::int32_t Height() const;
    std::uint16_t BitsPerPixel() const;
};

// Loaded false with IOResult 0 also for a header that is not 40 bytes long, a depth other than
// 1 to 8 bits, a width or height below 1 (top-down pictures included), pixel rows beyond 64 MiB
// and a file that ends before the last row of its pixels.
void LoadDib(std::string_view path, DibImage& image);
void FreeDib(DibImage& image);

// The colour-table colour of column x, row y counted from the top; black outside a loaded picture.
RgbEntry DibPixel(const DibImage& image, int x, int y);

}  // namespace foundation
