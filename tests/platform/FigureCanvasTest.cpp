#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/FigureCanvas.h"
#include "platform/scripted/ScriptedHost.h"

namespace {

using namespace platform;
using Kind = FigureItem::Kind;

class FigureCanvasTest : public ::testing::Test {
protected:
    scripted::ScriptedHost host;
    std::unique_ptr<FigureCanvas> figure = host.CreateFigure(60, 40);

    // Every pixel of the figure's raster against a plain canvas that the same code drew on.
    void ExpectRasterAsPlain(const std::function<void(Canvas&)>& draw) {
        std::unique_ptr<Canvas> plain = host.CreateMemoryCanvas(60, 40);
        draw(*figure);
        draw(*plain);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 60; ++x) ASSERT_EQ(figure->GetPixel(x, y), plain->GetPixel(x, y)) << x << ", " << y;
        }
    }

    // The figure's filled boxes drawn again on a white canvas.
    std::unique_ptr<Canvas> FillsAgain() {
        std::unique_ptr<Canvas> again = host.CreateMemoryCanvas(60, 40);
        for (const FigureItem& item : figure->Items()) {
            if (item.What != Kind::Fill) continue;
            if (item.Clip) again->SetClip(*item.Clip); else again->ClearClip();
            again->FillRect(item.Area, item.Inside);
        }
        return again;
    }
};

TEST_F(FigureCanvasTest, LinesThatGoOnInOnePenAreOnePath) {
    ExpectRasterAsPlain([](Canvas& dc) {
        dc.MoveTo(1, 30);
        for (int x = 2; x < 50; ++x) dc.LineTo(x, 30 - x % 7);
        dc.SelectPen(Pen{PenStyle::Solid, 1, Rgb(255, 0, 0)});
        dc.LineTo(55, 5);     // a new pen, a new path
        dc.MoveTo(10, 10);
        dc.LineTo(10, 20);    // from elsewhere, a new path
        dc.SelectPen(Pen{PenStyle::Null, 1, Black});
        dc.LineTo(20, 20);    // no pen, nothing drawn
    });
    const auto& items = figure->Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Points.size(), 49u);
    EXPECT_EQ(items[0].Outline.Colour, Black);
    EXPECT_EQ(items[1].Points, (std::vector<Point>{{49, 30 - 49 % 7}, {55, 5}}));
    EXPECT_EQ(items[1].Outline.Colour, Rgb(255, 0, 0));
    EXPECT_EQ(items[2].Points, (std::vector<Point>{{10, 10}, {10, 20}}));
}

TEST_F(FigureCanvasTest, CommandsKeepTheirPlaceClipAndLook) {
    ExpectRasterAsPlain([](Canvas& dc) {
        dc.SetOrigin(Point{5, 3});
        dc.SetClip(Rect{0, 0, 30, 20});
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        dc.SetTextColor(Rgb(0, 0, 255));
        dc.SelectFont(Font::Variable);
        dc.TextOut(2, 4, "G2 V");
        dc.TextOut(40, 30, "clipped away");
        dc.FillRect(Rect{100, 100, 120, 110}, BlackBrush);  // off the canvas
        dc.Rectangle(1, 1, 8, 6);
        dc.ClearClip();
        dc.Ellipse(30, 20, 40, 30);
    });
    const auto& items = figure->Items();
    ASSERT_EQ(items.size(), 3u) << "what cannot be seen is left out";
    EXPECT_EQ(items[0].What, Kind::Text);
    EXPECT_EQ(items[0].Text, "G2 V");
    EXPECT_EQ(items[0].Area.Left, 7);
    EXPECT_EQ(items[0].Area.Top, 7);
    EXPECT_EQ(items[0].Area.Width(), figure->TextWidth("G2 V"));
    EXPECT_EQ(items[0].TextFont, Font::Variable);
    EXPECT_EQ(items[0].TextColour, Rgb(0, 0, 255));
    EXPECT_FALSE(items[0].OpaqueText);
    EXPECT_EQ(items[0].Clip, (Rect{5, 3, 35, 23})) << "the clip where the origin puts it";
    EXPECT_EQ(items[1].What, Kind::Box);
    EXPECT_EQ(items[1].Area, (Rect{6, 4, 13, 9}));
    EXPECT_EQ(items[2].What, Kind::Oval);
    EXPECT_FALSE(items[2].Clip.has_value());
}

TEST_F(FigureCanvasTest, PixelsSetAlongARowAreOneBox) {
    for (int x = 3; x < 20; ++x) figure->SetPixel(x, 7, Rgb(90, 90, 90));
    figure->SetPixel(20, 7, White);
    ASSERT_EQ(figure->Items().size(), 2u);
    EXPECT_EQ(figure->Items()[0].Area, (Rect{3, 7, 20, 8}));
    EXPECT_EQ(figure->GetPixel(19, 7), Rgb(90, 90, 90)) << "read back from the raster";
}

// A photo strip: one row of grays copied down, doubling; the copies become boxes that draw the
// same pixels, few of them, stacked where the rows repeat.
TEST_F(FigureCanvasTest, CopiedPixelsBecomeBoxesThatDrawThemAgain) {
    ExpectRasterAsPlain([](Canvas& dc) {
        dc.FillRect(Rect{0, 0, 60, 40}, LightGrayBrush);
        dc.SetClip(Rect{2, 2, 58, 38});
        for (int x = 0; x < 60; ++x) {
            const auto g = static_cast<std::uint8_t>(x / 3 * 12);
            dc.SetPixel(x, 5, Rgb(g, g, g));
        }
        for (int done = 1; done < 30; done *= 2) {
            dc.CopyFrom(dc, Rect{0, 5, 60, 5 + std::min(done, 30 - done)}, 0, 5 + done);
        }
        dc.ClearClip();
    });
    const std::unique_ptr<Canvas> again = FillsAgain();
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) ASSERT_EQ(again->GetPixel(x, y), figure->GetPixel(x, y)) << x << ", " << y;
    }
    // The fill, the first row and five copies of at most 22 runs each (20 grays, the gray margins).
    EXPECT_LE(figure->Items().size(), 1u + 6u * 22u);
}

TEST_F(FigureCanvasTest, ACopyFromAnotherCanvasTakesItsPixels) {
    std::unique_ptr<Canvas> other = host.CreateMemoryCanvas(10, 10);
    other->FillRect(Rect{0, 0, 10, 5}, BlackBrush);
    figure->CopyFrom(*other, Rect{0, 0, 10, 10}, 20, 20);
    ASSERT_EQ(figure->Items().size(), 2u);
    EXPECT_EQ(figure->Items()[0].Area, (Rect{20, 20, 30, 25}));
    EXPECT_EQ(figure->Items()[0].Inside.Colour, Black);
    EXPECT_EQ(figure->Items()[1].Area, (Rect{20, 25, 30, 30}));
    EXPECT_EQ(figure->GetPixel(25, 22), Black);
}

}  // namespace
