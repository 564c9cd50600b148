#include "foundation/DibImage.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "foundation/FileNames.h"

namespace foundation {
namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;
constexpr std::size_t SizeAt = 0;  // offsets within the information header
constexpr std::size_t WidthAt = 4;
constexpr std::size_t HeightAt = 8;
constexpr std::size_t BitsPerPixelAt = 14;
constexpr std::size_t ImageSizeAt = 20;
constexpr std::size_t ColoursUsedAt = 32;
constexpr std::size_t ReadPiece = 16384;
// Far beyond any picture the program shows; keeps a damaged header from asking for gigabytes.
constexpr std::int64_t MaxBitsSize = 64 * 1024 * 1024;

std::uint32_t ReadLe32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

std::uint16_t ReadLe16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

void WriteLe32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Rows are padded to whole 32-bit words.
std::int64_t RowSize(std::int64_t width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

// Colour-table entries are stored blue, green, red, reserved.
RgbEntry TableColour(const std::vector<std::uint8_t>& info, std::size_t index) {
    const std::uint8_t* entry = &info[InfoHeaderSize + 4 * index];
    return {entry[2], entry[1], entry[0]};
}

// Fills `into` from the file as far as the file goes; what it does not reach stays as it was.
void ReadPieces(std::FILE* file, std::uint8_t* into, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
        const std::size_t piece = std::min(ReadPiece, size - done);
        const std::size_t got = std::fread(into + done, 1, piece, file);
        done += got;
        if (got < piece) return;
    }
}

// The size of an open file in bytes; the position is kept.
std::int64_t FileSize(std::FILE* file) {
    const long position = std::ftell(file);
    if (position < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(file);
    std::fseek(file, position, SEEK_SET);
    return size;
}

}  // namespace

std::int32_t DibImage::Width() const {
    return Info.size() < InfoHeaderSize ? 0 : static_cast<std::int32_t>(ReadLe32(&Info[WidthAt]));
}

std::int32_t DibImage::Height() const {
    return Info.size() < InfoHeaderSize ? 0 : static_cast<std::int32_t>(ReadLe32(&Info[HeightAt]));
}

std::uint16_t DibImage::BitsPerPixel() const {
    return Info.size() < InfoHeaderSize ? 0 : ReadLe16(&Info[BitsPerPixelAt]);
}

void LoadDib(std::string_view path, DibImage& image) {
    FreeDib(image);
    if (path.empty()) return;
    std::FILE* raw = nullptr;
    image.IOResult = static_cast<std::int16_t>(OpenForReading(path, raw));
    if (image.IOResult != IoSuccess) return;
    const FileHandle file(raw);

    // A file too short for the whole information header is refused like a wrong header.
    std::array<std::uint8_t, FileHeaderSize + InfoHeaderSize> head{};
    if (std::fread(head.data(), 1, head.size(), file.get()) < head.size()) return;
    const std::uint8_t* header = head.data() + FileHeaderSize;
    if (ReadLe32(header + SizeAt) != InfoHeaderSize) return;

    const int bits = ReadLe16(header + BitsPerPixelAt);
    const auto width = static_cast<std::int32_t>(ReadLe32(header + WidthAt));
    const auto height = static_cast<std::int32_t>(ReadLe32(header + HeightAt));
    if (bits < 1 || bits > 8 || width < 1 || height < 1) return;
    const std::int64_t rowSize = RowSize(width, bits);
    const std::int64_t bitsSize = rowSize * height;
    if (bitsSize > MaxBitsSize) return;
    const std::size_t tableEntries = std::size_t{1} << bits;
    // A file that stops short of its last row is damaged, not a picture with blank rows; one that
    // ends within the last row (some writers leave out its padding) is still read.
    const std::int64_t declaredSize = static_cast<std::int64_t>(FileHeaderSize + InfoHeaderSize + 4 * tableEntries) +
                                      bitsSize - rowSize;
    if (FileSize(file.get()) <= declaredSize) return;

    image.InfoSize = static_cast<std::uint16_t>(InfoHeaderSize + 4 * tableEntries);
    image.Info.assign(image.InfoSize, 0);
    std::copy_n(header, InfoHeaderSize, image.Info.begin());
    ReadPieces(file.get(), image.Info.data() + InfoHeaderSize, image.InfoSize - InfoHeaderSize);
    WriteLe32(&image.Info[ImageSizeAt], static_cast<std::uint32_t>(bitsSize));
    image.Bits.assign(static_cast<std::size_t>(bitsSize), 0);
    ReadPieces(file.get(), image.Bits.data(), image.Bits.size());
    image.Loaded = true;

    const std::uint32_t used = ReadLe32(header + ColoursUsedAt);
    const std::size_t count = used == 0 ? tableEntries : std::min<std::size_t>(used, tableEntries);
    image.Palette.reserve(count);
    for (std::size_t i = 0; i < count; ++i) image.Palette.push_back(TableColour(image.Info, i));
}

void FreeDib(DibImage& image) {
    image.Loaded = false;
    // Assigned, not cleared, so that the memory is given back.
    image.Info = {};
    image.Bits = {};
    image.Palette = {};
    image.InfoSize = 0;
}

RgbEntry DibPixel(const DibImage& image, int x, int y) {
    const std::int32_t width = image.Width();
    const std::int32_t height = image.Height();
    if (!image.Loaded || x < 0 || y < 0 || x >= width || y >= height) return {};
    const int bits = image.BitsPerPixel();
    const std::int64_t rowStart = RowSize(width, bits) * (height - 1 - y);

    // Pixels are packed from the most significant bit of each byte.
    unsigned index = 0;
    for (std::int64_t bit = std::int64_t{x} * bits, last = bit + bits; bit < last; ++bit) {
        const std::uint8_t byte = image.Bits[static_cast<std::size_t>(rowStart + bit / 8)];
        index = index << 1 | ((byte >> (7 - bit % 8)) & 1u);
    }
    return TableColour(image.Info, index);
}

}  // namespace foundation
