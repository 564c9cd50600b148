#pragma once

#include "foundation/DibImage.h"
#include "platform/Canvas.h"

namespace platform {

// Draws a loaded picture unscaled with its top left at (x, y). A picture larger than
// width x height is cut to it, keeping its lower-left part; nothing is drawn when it is not loaded.
void DrawDib(Canvas& dc, int x, int y, int width, int height, const foundation::DibImage& image);

}  // namespace platform
