#include "platform/DrawDib.h"

#include <algorithm>

namespace platform {

void DrawDib(Canvas& dc, int x, int y, int width, int height, const foundation::DibImage& image) {
    if (!image.Loaded) return;
    const int sourceWidth = std::min(image.Width(), width);
    const int sourceHeight = std::min(image.Height(), height);
    // Rows are stored bottom-up and the copy starts at the picture's lower-left corner.
    const int firstRow = image.Height() - sourceHeight;
    for (int row = 0; row < sourceHeight; ++row) {
        for (int column = 0; column < sourceWidth; ++column) {
            const foundation::RgbEntry c = foundation::DibPixel(image, column, firstRow + row);
            dc.SetPixel(x + column, y + row, Rgb(c.Red, c.Green, c.Blue));
        }
    }
}

}  // namespace platform
