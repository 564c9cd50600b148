#include "platform/qt/IconImages.h"

namespace platform::qt {

QImage ToQImage(const IconImage& icon) {
    QImage image(icon.Width, icon.Height, QImage::Format_ARGB32);
    for (int y = 0; y < icon.Height; ++y) {
        for (int x = 0; x < icon.Width; ++x) {
            const auto i = static_cast<std::size_t>(y * icon.Width + x);
            const Color c = icon.Pixels[i];
            image.setPixel(x, y, icon.Opaque[i] ? qRgb(c.Red, c.Green, c.Blue) : qRgba(0, 0, 0, 0));
        }
    }
    return image;
}

}  // namespace platform::qt
