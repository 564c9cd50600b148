#include <gtest/gtest.h>

#include <algorithm>

#include <QImage>
#include <QTest>
#include <QWidget>

#include "platform/Window.h"
#include "platform/qt/QtWindowPeer.h"
#include "platform/qt/RasterCanvas.h"

namespace {

using platform::Black;
using platform::Pen;
using platform::Rect;
using platform::Rgb;
using platform::qt::RasterCanvas;

// The same drawing on a canvas of scale 1 and one of scale 2.
void Draw(RasterCanvas& canvas) {
    canvas.SelectPen(Pen{platform::PenStyle::Solid, 1, Rgb(200, 0, 0)});
    canvas.MoveTo(2, 3);
    canvas.LineTo(40, 17);
    canvas.Rectangle(5, 20, 30, 28);
    canvas.Ellipse(33, 2, 47, 12);
    canvas.FillRect(Rect{1, 1, 4, 4}, platform::Brush{false, Rgb(0, 0, 255)});
    canvas.SetPixel(46, 27, Black);
    canvas.SetClip(Rect{0, 0, 20, 30});
    canvas.MoveTo(0, 29);
    canvas.LineTo(48, 29);  // clipped at x = 20
    canvas.ClearClip();
}

TEST(HighDensityCanvas, KeepsTheProgramsCoordinatesAndPixels) {
    RasterCanvas plain(48, 30, 1);
    RasterCanvas dense(48, 30, 2);
    Draw(plain);
    Draw(dense);
    ASSERT_EQ(dense.Width(), 48);
    ASSERT_EQ(dense.Height(), 30);
    ASSERT_EQ(dense.Image().width(), 96);
    ASSERT_EQ(dense.Image().height(), 60);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 48; ++x) {
            ASSERT_EQ(dense.GetPixel(x, y), plain.GetPixel(x, y)) << x << "," << y;
            // Shapes cover whole blocks of screen pixels, as sharp as the screen can show them.
            const QRgb corner = dense.Image().pixel(2 * x, 2 * y);
            ASSERT_EQ(dense.Image().pixel(2 * x + 1, 2 * y + 1), corner) << x << "," << y;
        }
    }
}

TEST(HighDensityCanvas, CopiesBetweenCanvasesOfTheScreen) {
    RasterCanvas from(10, 10, 2);
    from.FillRect(Rect{2, 2, 5, 5}, platform::Brush{false, Rgb(0, 128, 0)});
    RasterCanvas to(10, 10, 2);
    to.CopyFrom(from, Rect{2, 2, 5, 5}, 6, 0);
    EXPECT_EQ(to.GetPixel(6, 0), Rgb(0, 128, 0));
    EXPECT_EQ(to.GetPixel(9, 2), platform::White);  // three columns arrive, at 6 to 8
    EXPECT_EQ(to.GetPixel(8, 2), Rgb(0, 128, 0));
    EXPECT_EQ(to.Image().pixel(17, 5), QColor(0, 128, 0).rgb());
}

TEST(HighDensityCanvas, TextIsDrawnAtTheScreensResolution) {
    RasterCanvas dense(80, 20, 2);
    dense.TextOut(2, 2, "Hg 4340");
    // Glyph edges fall inside blocks: an upscaled low-resolution text would have none.
    int split = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 80; ++x) {
            const QImage& image = dense.Image();
            const QRgb a = image.pixel(2 * x, 2 * y);
            if (image.pixel(2 * x + 1, 2 * y) != a || image.pixel(2 * x, 2 * y + 1) != a) ++split;
        }
    }
    EXPECT_GT(split, 0);
    // ... and stands where the program's own text would.
    RasterCanvas plain(80, 20, 1);
    plain.TextOut(2, 2, "Hg 4340");
    int left[2] = {80, 80}, right[2] = {0, 0};
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 80; ++x) {
            for (int i = 0; i < 2; ++i) {
                if ((i ? dense : plain).GetPixel(x, y) == platform::White) continue;
                left[i] = std::min(left[i], x);
                right[i] = std::max(right[i], x);
            }
        }
    }
    EXPECT_NEAR(left[1], left[0], 1);
    EXPECT_NEAR(right[1], right[0], 1);
    EXPECT_EQ(dense.TextWidth("Hg 4340"), plain.TextWidth("Hg 4340"));
    EXPECT_EQ(dense.TextHeight(), plain.TextHeight());
}

// A window with a red square in the corner of its client area.
class Square final : public platform::Window {
public:
    Square() : Window(nullptr, "Square") { Attr.Client = Rect::FromSize(40, 30, 120, 80); }
    void Paint(platform::Canvas& canvas) override {
        canvas.FillRect(Rect{0, 0, 10, 10}, platform::Brush{false, Rgb(255, 0, 0)});
        painted = true;
    }
    bool painted = false;
};

// Runs under QT_SCALE_FACTOR=2 (its own test entry); on a plain screen there is nothing to see.
TEST(HighDensityScreen, WindowsAreTwiceTheSizeAndDrawnAtTheScreensResolution) {
    if (platform::qt::ScreenScale() != 2) GTEST_SKIP() << "the screen is not of double density";
    Square window;
    window.Create();
    auto* peer = dynamic_cast<platform::qt::QtWindowPeer*>(window.Peer());
    ASSERT_NE(peer, nullptr);
    window.Show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.painted; }));
    QWidget* client = peer->Client();
    EXPECT_EQ(client->size(), QSize(120, 80));  // the program's pixels, which the screen doubles
    const QImage shown = client->grab().toImage();
    EXPECT_EQ(shown.size(), QSize(240, 160));
    EXPECT_EQ(shown.pixelColor(19, 19), QColor(255, 0, 0));
    EXPECT_NE(shown.pixelColor(20, 20), QColor(255, 0, 0));
    EXPECT_EQ(window.OwnCanvas().Width(), 120);
    // Drawn at the screen's resolution, not a small image stretched.
    EXPECT_EQ(dynamic_cast<RasterCanvas&>(peer->GetCanvas()).Image().size(), QSize(240, 160));
    window.Destroy();
}

}  // namespace
