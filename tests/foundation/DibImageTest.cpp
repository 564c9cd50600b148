#include "foundation/DibImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/TemporaryDirectory.h"

namespace foundation {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test_support::TemporaryDirectory;

// Every entry differs from every other in each channel, so a wrong index or a swapped channel shows.
RgbEntry Colour(std::size_t i) {
    return {static_cast<std::uint8_t>(i * 37 + 11), static_cast<std::uint8_t>(255 - i * 13),
            static_cast<std::uint8_t>(i * 91 + 200)};
}

std::vector<RgbEntry> Colours(std::size_t count) {
    std::vector<RgbEntry> colours;
    for (std::size_t i = 0; i < count; ++i) colours.push_back(Colour(i));
    return colours;
}

void Put16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(Bytes& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

std::uint32_t Get32(const Bytes& in, std::size_t at) {
    return in[at] | in[at + 1] << 8 | in[at + 2] << 16 | static_cast<std::uint32_t>(in[at + 3]) << 24;
}

// What a paint program would write: file header, information header, colour table, rows.
struct Bmp {
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t bits = 8;
    std::uint32_t coloursUsed = 0;
    std::uint32_t headerSize = 40;            // 12 writes the OS/2 layout
    std::vector<std::vector<std::uint8_t>> rows;  // bottom row first, padding included

    std::size_t TableEntries() const { return bits <= 8 ? std::size_t{1} << bits : 0; }

    Bytes Write() const {
        const bool os2 = headerSize == 12;
        Bytes info;
        Put32(info, headerSize);
        if (os2) {
            Put16(info, static_cast<std::uint16_t>(width));
            Put16(info, static_cast<std::uint16_t>(height));
            Put16(info, 1);
            Put16(info, bits);
        } else {
            Put32(info, static_cast<std::uint32_t>(width));
            Put32(info, static_cast<std::uint32_t>(height));
            Put16(info, 1);
            Put16(info, bits);
            Put32(info, 0);  // no compression
            Put32(info, 0);  // image size left 0, as many writers do
            Put32(info, 2835);
            Put32(info, 2835);
            Put32(info, coloursUsed);
            Put32(info, 0);
        }
        for (const RgbEntry& c : Colours(TableEntries())) {
            info.insert(info.end(), {c.Blue, c.Green, c.Red});
            if (!os2) info.push_back(0);
        }
        Bytes file = {'B', 'M'};
        const std::size_t offset = 14 + info.size();
        std::size_t size = offset;
        for (const auto& row : rows) size += row.size();
        Put32(file, static_cast<std::uint32_t>(size));
        Put32(file, 0);
        Put32(file, static_cast<std::uint32_t>(offset));
        file.insert(file.end(), info.begin(), info.end());
        for (const auto& row : rows) file.insert(file.end(), row.begin(), row.end());
        return file;
    }
};

std::string Show(const RgbEntry& c) {
    return "(" + std::to_string(c.Red) + ", " + std::to_string(c.Green) + ", " + std::to_string(c.Blue) + ")";
}

TEST(DibImageTest, PixelsReadBackFromTheTopAtEachDepth) {
    struct Case {
        const char* what;
        std::uint16_t bits;
        std::int32_t width;
        std::vector<Bytes> stored;           // bottom row first, as in the file
        std::vector<std::vector<int>> top;   // expected colour indices, top row first
        std::uint16_t infoSize;
        std::size_t rowSize;
    };
    const std::vector<Case> cases = {
        {"1 bit, 10 pixels in 2 bytes padded to 4; spare bits set",
         1, 10, {{0xAA, 0x80, 0xFF, 0xFF}, {0xCC, 0xFF, 0x00, 0xFF}},
         {{1, 1, 0, 0, 1, 1, 0, 0, 1, 1}, {1, 0, 1, 0, 1, 0, 1, 0, 1, 0}}, 40 + 2 * 4, 4},
        {"4 bits, 3 pixels in 1.5 bytes padded to 4; spare nibble set",
         4, 3, {{0x12, 0x3F, 0xEE, 0xEE}, {0xF0, 0x9A, 0x77, 0x77}},
         {{15, 0, 9}, {1, 2, 3}}, 40 + 16 * 4, 4},
        {"8 bits, 5 pixels padded to 8",
         8, 5, {{0, 1, 2, 3, 4, 9, 9, 9}, {250, 251, 252, 253, 254, 9, 9, 9}, {255, 128, 127, 7, 9, 1, 1, 1}},
         {{255, 128, 127, 7, 9}, {250, 251, 252, 253, 254}, {0, 1, 2, 3, 4}}, 40 + 256 * 4, 8},
    };
    ASSERT_FALSE(cases.empty());
    TemporaryDirectory dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto height = static_cast<std::int32_t>(c.stored.size());
        const Bmp bmp{c.width, height, c.bits, 0, 40, c.stored};
        const Bytes file = bmp.Write();
        DibImage image;
        LoadDib(dir.Write("pic.bmp", file).string(), image);
        ASSERT_TRUE(image.Loaded);
        EXPECT_EQ(image.IOResult, 0);
        EXPECT_EQ(image.Width(), c.width);
        EXPECT_EQ(image.Height(), height);
        EXPECT_EQ(image.BitsPerPixel(), c.bits);
        EXPECT_EQ(image.InfoSize, c.infoSize);
        EXPECT_EQ(image.Bits.size(), c.rowSize * c.stored.size());

        // Info is the file's header and table, with the image size filled in.
        Bytes expectedInfo(file.begin() + 14, file.begin() + 14 + c.infoSize);
        const auto imageSize = static_cast<std::uint32_t>(c.rowSize * c.stored.size());
        for (int i = 0; i < 4; ++i) expectedInfo[20 + i] = static_cast<std::uint8_t>(imageSize >> (8 * i));
        EXPECT_EQ(image.Info, expectedInfo);

        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const RgbEntry expected = Colour(static_cast<std::size_t>(c.top[y][x]));
                const RgbEntry actual = DibPixel(image, x, y);
                EXPECT_EQ(actual, expected) << "pixel (" << x << ", " << y << ") is " << Show(actual)
                                            << ", expected index " << c.top[y][x] << " " << Show(expected);
            }
        }
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {c.width, 0}, {0, height}}) {
            EXPECT_EQ(DibPixel(image, x, y), RgbEntry{}) << "outside at (" << x << ", " << y << ")";
        }
    }
}

TEST(DibImageTest, SixteenColourPictureOfTheMainWindowSize) {
    // 633 pixels of 4 bits are 316.5 bytes, padded to 320.
    constexpr int Width = 633;
    constexpr int Height = 436;
    constexpr std::size_t RowSize = 320;
    auto index = [](int x, int storedRow) { return (x * 3 + storedRow) % 16; };
    Bmp bmp{Width, Height, 4, 16, 40, {}};
    for (int r = 0; r < Height; ++r) {
        Bytes row(RowSize, 0xAB);
        for (int x = 0; x < Width; ++x) {
            auto& byte = row[static_cast<std::size_t>(x / 2)];
            const int shift = x % 2 == 0 ? 4 : 0;
            byte = static_cast<std::uint8_t>((byte & ~(0x0F << shift)) | index(x, r) << shift);
        }
        bmp.rows.push_back(row);
    }
    TemporaryDirectory dir;
    DibImage image;
    LoadDib(dir.Write("SpecL16.bmp", bmp.Write()).string(), image);
    ASSERT_TRUE(image.Loaded);
    EXPECT_EQ(image.Width(), Width);
    EXPECT_EQ(image.Height(), Height);
    ASSERT_EQ(image.Bits.size(), RowSize * Height);  // several reading pieces
    EXPECT_EQ(Get32(image.Info, 20), RowSize * Height);
    EXPECT_EQ(image.Palette, Colours(16));
    int wrong = 0;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const RgbEntry expected = Colour(static_cast<std::size_t>(index(x, Height - 1 - y)));
            if (DibPixel(image, x, y) != expected && ++wrong <= 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << Show(DibPixel(image, x, y))
                              << ", expected " << Show(expected);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(DibImageTest, PaletteTakesColoursUsedUpToTheTable) {
    struct Case {
        std::uint16_t bits;
        std::uint32_t coloursUsed;
        std::size_t expected;
    };
    const std::vector<Case> cases = {
        {1, 0, 2}, {4, 0, 16}, {8, 0, 256},   // 0: the depth's full table
        {4, 5, 5}, {8, 1, 1}, {1, 2, 2},      // as the header says
        {4, 20, 16}, {8, 300, 256},           // more than the table holds
    };
    ASSERT_FALSE(cases.empty());
    TemporaryDirectory dir;
    for (const Case& c : cases) {
        SCOPED_TRACE("bits " + std::to_string(c.bits) + ", colours used " + std::to_string(c.coloursUsed));
        const Bmp bmp{1, 1, c.bits, c.coloursUsed, 40, {{0, 0, 0, 0}}};
        DibImage image;
        LoadDib(dir.Write("pal.bmp", bmp.Write()).string(), image);
        ASSERT_TRUE(image.Loaded);
        EXPECT_EQ(image.Palette, Colours(c.expected));
        EXPECT_EQ(image.InfoSize, 40 + 4 * (std::size_t{1} << c.bits)) << "the table is read in full";
    }
}

TEST(DibImageTest, UnsupportedHeadersLoadNothing) {
    struct Case {
        const char* what;
        Bmp bmp;
    };
    const std::vector<Case> cases = {
        {"OS/2 12-byte header", {2, 2, 8, 0, 12, {{1, 2, 0, 0}, {3, 4, 0, 0}}}},
        {"header size 108 (a later Windows header)", {2, 2, 8, 0, 108, {{1, 2, 0, 0}, {3, 4, 0, 0}}}},
        {"24 bits per pixel", {2, 1, 24, 0, 40, {{1, 2, 3, 4, 5, 6, 0, 0}}}},
        {"16 bits per pixel", {2, 1, 16, 0, 40, {{1, 2, 3, 4}}}},
        {"0 bits per pixel", {2, 1, 0, 0, 40, {{1, 2, 3, 4}}}},
        {"width 0", {0, 1, 8, 0, 40, {}}},
        {"top-down (negative height)", {1, -2, 8, 0, 40, {{1, 0, 0, 0}, {2, 0, 0, 0}}}},
        {"huge pixel array from a damaged header", {100000, 100000, 8, 0, 40, {}}},
        {"one row beyond 64 MiB", {8192, 8193, 8, 0, 40, {}}},
    };
    ASSERT_FALSE(cases.empty());
    TemporaryDirectory dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DibImage image;
        LoadDib(dir.Write("bad.bmp", c.bmp.Write()).string(), image);
        EXPECT_FALSE(image.Loaded);
        EXPECT_EQ(image.IOResult, 0) << "the open succeeded";
        EXPECT_TRUE(image.Info.empty());
        EXPECT_TRUE(image.Bits.empty());
        EXPECT_TRUE(image.Palette.empty());
        EXPECT_EQ(image.InfoSize, 0);
    }
}

TEST(DibImageTest, PixelArrayOfExactly64MiBIsAccepted) {
    TemporaryDirectory dir;
    const Bmp bmp{8192, 8192, 8, 0, 40, {Bytes(8192, 7)}};
    // The bottom row as written, then the other rows all 0.
    Bytes file = bmp.Write();
    file.resize(14 + 40 + 4 * 256 + 64 * 1024 * 1024, 0);
    DibImage image;
    LoadDib(dir.Write("big.bmp", file).string(), image);
    ASSERT_TRUE(image.Loaded);
    ASSERT_EQ(image.Bits.size(), 64u * 1024 * 1024);
    EXPECT_EQ(DibPixel(image, 8191, 8191), Colour(7)) << "bottom row";
    EXPECT_EQ(DibPixel(image, 8191, 8190), Colour(0)) << "the row above it";
}

TEST(DibImageTest, TruncatedFileIsRefusedUnlessItEndsInTheLastRow) {
    // 8 bits, 5 x 3: header 54 bytes, table 1024, rows of 8 bytes from 1078 to 1102.
    const Bmp bmp{5, 3, 8, 0, 40, {{1, 2, 3, 4, 5, 0, 0, 0}, {6, 7, 8, 9, 10, 0, 0, 0}, {11, 12, 13, 14, 15, 0, 0, 0}}};
    const Bytes full = bmp.Write();
    ASSERT_EQ(full.size(), 1102u);
    struct Case {
        std::size_t length;
        bool loaded;
        const char* what;
    };
    const std::vector<Case> cases = {
        {17, false, "cut before the header size"},
        {53, false, "information header one byte short"},
        {54, false, "no colour table"},
        {54 + 4 * 10 + 2, false, "cut inside the eleventh colour"},
        {1078, false, "no pixel rows"},
        {1078 + 11, false, "cut inside the second row"},
        {1094, false, "cut before the last row"},
        {1095, true, "cut inside the last row: what is missing reads 0"},
        {1101, true, "last byte missing"},
        {1102, true, "whole"},
    };
    ASSERT_FALSE(cases.empty());
    TemporaryDirectory dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(c.length) + " bytes");
        Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(c.length));
        DibImage image;
        LoadDib(dir.Write("cut.bmp", cut).string(), image);
        EXPECT_EQ(image.IOResult, 0);
        ASSERT_EQ(image.Loaded, c.loaded);
        if (!c.loaded) continue;

        cut.resize(full.size(), 0);
        Bytes expectedInfo(cut.begin() + 14, cut.begin() + 1078);
        expectedInfo[20] = 24;  // image size 8 x 3
        EXPECT_EQ(image.Info, expectedInfo);
        EXPECT_EQ(image.Bits, Bytes(cut.begin() + 1078, cut.end()));
        ASSERT_EQ(image.Palette.size(), 256u);
        for (std::size_t i = 0; i < 256; ++i) {
            const std::size_t at = 54 + 4 * i;
            const RgbEntry expected{cut[at + 2], cut[at + 1], cut[at]};
            EXPECT_EQ(image.Palette[i], expected) << "entry " << i;
        }
    }
}

TEST(DibImageTest, HeaderAloneDeclaringAHugePictureIsRefused) {
    // 64 MiB of pixels declared, none there: refused before anything is allocated for them.
    Bytes header = Bmp{8192, 8192, 8, 0, 40, {}}.Write();
    header.resize(54);
    TemporaryDirectory dir;
    DibImage image;
    LoadDib(dir.Write("header.bmp", header).string(), image);
    EXPECT_FALSE(image.Loaded);
    EXPECT_EQ(image.IOResult, 0) << "the open succeeded";
    EXPECT_TRUE(image.Bits.empty());
    EXPECT_EQ(image.Bits.capacity(), 0u);
}

TEST(DibImageTest, OpenResultsAndNames) {
    TemporaryDirectory dir;
    const Bmp bmp{1, 1, 1, 0, 40, {{0x80, 0, 0, 0}}};
    dir.Write("Data/ORVELogo.bmp", bmp.Write());
    const std::string root = dir.Path().string();
    struct Case {
        std::string path;
        bool loaded;
        int ioResult;
        const char* what;
    };
    const std::vector<Case> cases = {
        {root + "\\DATA\\orvelogo.BMP", true, 0, "found in another case through backslashes"},
        {root + "/Data/Missing.bmp", false, 2, "missing file"},
        {root + "/Nowhere/ORVELogo.bmp", false, 3, "missing directory"},
        {root + "/Data", false, 5, "a directory"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + c.path);
        DibImage image;
        LoadDib(c.path, image);
        EXPECT_EQ(image.Loaded, c.loaded);
        EXPECT_EQ(image.IOResult, c.ioResult);
    }
}

TEST(DibImageTest, EmptyPathAndFreeLeaveNothingLoaded) {
    TemporaryDirectory dir;
    const std::string path = dir.Write("one.bmp", Bmp{1, 1, 1, 0, 40, {{0x80, 0, 0, 0}}}.Write()).string();
    DibImage image;
    LoadDib(path, image);
    ASSERT_TRUE(image.Loaded);
    ASSERT_EQ(DibPixel(image, 0, 0), Colour(1));

    FreeDib(image);
    EXPECT_FALSE(image.Loaded);
    EXPECT_TRUE(image.Info.empty());
    EXPECT_TRUE(image.Bits.empty());
    EXPECT_TRUE(image.Palette.empty());
    EXPECT_EQ(image.InfoSize, 0);
    EXPECT_EQ(image.Width(), 0);
    EXPECT_EQ(DibPixel(image, 0, 0), RgbEntry{}) << "nothing left to read";

    LoadDib(path, image);
    image.IOResult = 77;
    LoadDib("", image);
    EXPECT_FALSE(image.Loaded);
    EXPECT_EQ(image.IOResult, 77) << "an empty path does not set the open result";
    EXPECT_TRUE(image.Bits.empty()) << "the earlier picture is released";
}

}  // namespace
}  // namespace foundation
