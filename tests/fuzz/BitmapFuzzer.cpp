// A bitmap file, and its pixels read back at the corners and inside.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "foundation/DibImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadAsFile(data, size, "ORVELogo.bmp", [](const std::string& path) {
        foundation::DibImage image;
        foundation::LoadDib(path, image);
        fuzz::Require(image.IOResult == 0, "an existing file opens");
        if (!image.Loaded) return;
        fuzz::Require(image.Palette.size() <= std::size_t{1} << image.BitsPerPixel(), "the palette fits the depth");
        const int w = image.Width();
        const int h = image.Height();
        for (const int x : {0, w / 2, w - 1, w}) {
            for (const int y : {0, h / 2, h - 1, h}) foundation::DibPixel(image, x, y);
        }
    });
    return 0;
}
