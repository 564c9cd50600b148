/*
 * Checks the change areas RasterCanvas collects against the pixels that really changed. Each
 * drawing case gets a fresh canvas and is compared with a copy of the picture taken before; a
 * pixel that differs must lie in one of the rectangles from TakeChanges. The listener calls are
 * counted as well: one at the first change, then none until TakeChanges has emptied the list.
 */
#include "platform/qt/RasterCanvas.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace platform::qt {
namespace {

// Every pixel a drawing call changed lies in the areas the canvas reports, and the screen is told
// once for all the calls until the areas are taken.
TEST(RasterCanvasChanges, TheAreasReportedCoverEveryPixelDrawn) {
    struct Case {
        const char* name;
        std::function<void(RasterCanvas&)> draw;
    };
    const std::vector<Case> cases = {
        {"points", [](RasterCanvas& c) { for (int x = 5; x < 60; x += 3) c.SetPixel(x, 20 + x % 7, Black); }},
        {"a wide line", [](RasterCanvas& c) {
             c.SelectPen(Pen{PenStyle::Solid, 5, Black});
             c.MoveTo(70, 10);
             c.LineTo(10, 50);
         }},
        {"a dashed rectangle", [](RasterCanvas& c) {
             c.SelectPen(Pen{PenStyle::Dash, 1, Black});
             c.SelectBrush(Brush{false, Rgb(9, 9, 9)});
             c.Rectangle(50, 40, 10, 5);
         }},
        {"an ellipse", [](RasterCanvas& c) { c.Ellipse(3, 3, 40, 30); }},
        {"a filled rectangle, shifted and clipped", [](RasterCanvas& c) {
             // Device coordinates are logical ones plus the origin: the clip becomes x 5 to 39 and
             // y 5 to 34, and the areas must be reported in these shifted coordinates.
             c.SetOrigin(Point{-10, 5});
             c.SetClip(Rect{15, 0, 50, 30});
             c.FillRect(Rect{0, 0, 80, 80}, BlackBrush);
         }},
        {"text", [](RasterCanvas& c) { c.TextOut(4, 30, "Signal/Noise: 123.4 gjy"); }},
        {"a copy", [](RasterCanvas& c) {
             RasterCanvas source(10, 10);
             source.Fill(Black);
             c.CopyFrom(source, Rect{0, 0, 10, 10}, 75, 55);
         }},
    };
    int ran = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RasterCanvas canvas(90, 70);
        int told = 0;
        canvas.SetChangeListener([&told] { ++told; });
        // A deep copy, so that drawing on the canvas cannot alter the picture compared with.
        const QImage before = canvas.Image().copy();
        c.draw(canvas);
        canvas.SetOrigin(Point{0, 0});
        EXPECT_LE(told, 1);
        const std::vector<Rect> changed = canvas.TakeChanges();
        EXPECT_EQ(told, changed.empty() ? 0 : 1);
        int drawn = 0;
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x < canvas.Width(); ++x) {
                if (canvas.Image().pixel(x, y) == before.pixel(x, y)) continue;
                ++drawn;
                bool covered = false;
                for (const Rect& r : changed) covered = covered || r.Contains(Point{x, y});
                EXPECT_TRUE(covered) << "pixel " << x << "," << y;
            }
        }
        // Without this, a case that draws nothing would pass, having no pixel to cover.
        EXPECT_GT(drawn, 0);
        EXPECT_TRUE(canvas.TakeChanges().empty()) << "taken";
        ++ran;
    }
    EXPECT_EQ(ran, static_cast<int>(cases.size()));
}

TEST(RasterCanvasChanges, APointSetToItsOwnColourIsNoChange) {
    RasterCanvas canvas(10, 10);
    // Starts from an empty list, whatever creating the canvas left in it.
    canvas.TakeChanges();
    int told = 0;
    canvas.SetChangeListener([&told] { ++told; });
    canvas.SetPixel(3, 3, White);
    EXPECT_TRUE(canvas.TakeChanges().empty());
    canvas.SetPixel(3, 3, Black);
    // Right and bottom are left out, so this rectangle is the single pixel (3, 3).
    EXPECT_EQ(canvas.TakeChanges(), (std::vector<Rect>{Rect{3, 3, 4, 4}}));
    canvas.SetPixel(30, 3, Black);  // off the canvas
    EXPECT_TRUE(canvas.TakeChanges().empty());
    // The black point alone was told; the white one and the one off the canvas were not.
    EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace platform::qt
