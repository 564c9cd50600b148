/*
 * Compares what RasterCanvas draws with pixel sets worked out by hand, or with a second drawing,
 * so that a single wrong pixel fails. Painted collects the pixels that are not white, and Box and
 * Minus build the sets to compare with; where the colour matters, pixels are read one by one. Pen,
 * brush, font, background, clip, origin and current position stay in the canvas from call to call,
 * so the table-driven shape cases each start on a new canvas. SCOPED_TRACE names the case that
 * failed.
 */
#include "platform/qt/RasterCanvas.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::Black;
using platform::Brush;
using platform::Color;
using platform::LightGray;
using platform::Pen;
using platform::PenStyle;
using platform::Point;
using platform::Rect;
using platform::Rgb;
using platform::White;
using platform::qt::RasterCanvas;

using PixelSet = std::set<std::pair<int, int>>;

// Every pixel of the canvas that is not white.
PixelSet Painted(const RasterCanvas& canvas) {
    PixelSet painted;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            // GetPixel takes logical coordinates, so the set is right only while the origin is (0,
            // 0). Drawing in white goes unseen.
            if (canvas.GetPixel(x, y) != White) painted.insert({x, y});
        }
    }
    return painted;
}

// Right and bottom are left out, as in Rect: Box(2, 3, 7, 4) is the five pixels x = 2 to 6 of row
// 3. A box with right equal to left is empty.
PixelSet Box(int left, int top, int right, int bottom) {
    PixelSet box;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) box.insert({x, y});
    }
    return box;
}

// Takes its first set by value, so the caller's stays whole; pixels of b that are not in a are
// ignored. Box(2, 2, 6, 5) has 12 pixels, and without Box(3, 3, 5, 4) the 10 of the outline
// remain.
PixelSet Minus(PixelSet a, const PixelSet& b) {
    for (const auto& p : b) a.erase(p);
    return a;
}

std::string Show(const PixelSet& pixels) {
    std::ostringstream text;
    for (const auto& [x, y] : pixels) text << "(" << x << "," << y << ")";
    return text.str();
}

// One row of the shape table. Source gives the reason for the expected pixels and is printed with
// the name on failure. The rows are filled by position, so the order of the fields matters.
struct ShapeCase {
    std::string Name;
    std::string Source;
    std::function<void(RasterCanvas&)> Draw;
    PixelSet Expected;
};

TEST(RasterCanvasTest, ShapesCoverExactlyTheirPixels) {
    const auto line = [](Point from, Point to, Pen pen = Pen{}) {
        // Captures by value, because the returned function runs long after these parameters are
        // gone.
        return [=](RasterCanvas& c) {
            c.SelectPen(pen);
            c.MoveTo(from.X, from.Y);
            c.LineTo(to.X, to.Y);
        };
    };
    const auto hollowRectangle = [](int l, int t, int r, int b) {
        return [=](RasterCanvas& c) {
            // The hollow brush leaves the inside white, so Painted sees just the outline.
            c.SelectBrush(platform::HollowBrush);
            c.Rectangle(l, t, r, b);
        };
    };
    // For the wide pen the points are x = 5, 6 and 7 in row 5; the 3-pixel squares around them
    // cover x 4 to 8 and y 4 to 6, which is Box(4, 4, 9, 7).
    const std::vector<ShapeCase> cases = {
        {"horizontal line", "GDI leaves out the end point", line({2, 3}, {7, 3}), Box(2, 3, 7, 4)},
        {"vertical line", "GDI leaves out the end point", line({4, 1}, {4, 5}), Box(4, 1, 5, 5)},
        {"diagonal line", "45 degrees, end left out", line({1, 1}, {5, 5}), {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"diagonal line drawn backwards", "end left out at the other end", line({5, 5}, {1, 1}),
         {{5, 5}, {4, 4}, {3, 3}, {2, 2}}},
        {"shallow line", "y = x/3 rounded at x = 0..5", line({0, 0}, {6, 2}),
         {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
        {"zero-length line", "only the left-out end point", line({3, 3}, {3, 3}), {}},
        {"dotted line, transparent gaps", "3 on, 3 off",
         [](RasterCanvas& c) {
             c.SetBackgroundMode(platform::BackgroundMode::Transparent);
             c.SelectPen(Pen{PenStyle::Dot, 1, Black});
             c.MoveTo(0, 0);
             // Draws x = 0 to 9: three on, three off, three on, and the last pixel falls into the
             // next gap.
             c.LineTo(10, 0);
         },
         {{0, 0}, {1, 0}, {2, 0}, {6, 0}, {7, 0}, {8, 0}}},
        {"wide pen line", "a 3-pixel square around every point but the last",
         line({5, 5}, {8, 5}, Pen{PenStyle::Solid, 3, Black}), Box(4, 4, 9, 7)},
        {"null pen line", "draws nothing", line({1, 1}, {8, 1}, Pen{PenStyle::Null, 1, Black}), {}},
        {"rectangle outline", "pixels left..right-1 x top..bottom-1", hollowRectangle(2, 2, 6, 5),
         Minus(Box(2, 2, 6, 5), Box(3, 3, 5, 4))},
        {"rectangle given backwards", "corners swapped", hollowRectangle(6, 5, 2, 2),
         Minus(Box(2, 2, 6, 5), Box(3, 3, 5, 4))},
        {"one-pixel rectangle", "the single pixel of the box", hollowRectangle(3, 3, 4, 4), {{3, 3}}},
        {"empty rectangle", "no pixels in the box", hollowRectangle(3, 3, 3, 8), {}},
        {"fill rectangle", "right and bottom left out",
         [](RasterCanvas& c) { c.FillRect(Rect{2, 2, 5, 4}, platform::BlackBrush); }, Box(2, 2, 5, 4)},
        {"pixels outside", "ignored without harm",
         [](RasterCanvas& c) {
             // The canvas is 12 by 12, so 12 is the first column or row outside and -1 the last
             // one before it.
             c.SetPixel(-1, 0, Black);
             c.SetPixel(0, 12, Black);
             c.SetPixel(12, 3, Black);
         },
         {}},
    };
    // An empty table would let the loop pass without checking anything.
    ASSERT_FALSE(cases.empty());
    for (const ShapeCase& test : cases) {
        SCOPED_TRACE(test.Name + " (" + test.Source + ")");
        RasterCanvas canvas(12, 12);
        canvas.Fill(White);
        test.Draw(canvas);
        const PixelSet actual = Painted(canvas);
        EXPECT_EQ(actual, test.Expected) << "expected " << Show(test.Expected) << "\n  actual " << Show(actual);
    }
}

TEST(RasterCanvasTest, RectangleFillsInsideTheOutline) {
    RasterCanvas canvas(10, 10);
    canvas.SelectBrush(Brush{false, LightGray});
    canvas.Rectangle(1, 1, 6, 5);
    const PixelSet box = Box(1, 1, 6, 5);
    // The box less one pixel on each side, for the one-pixel outline of the default pen: x 2 to 4,
    // y 2 to 3.
    const PixelSet inside = Box(2, 2, 5, 4);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // The inside is asked first because its pixels belong to the box too.
            const Color expected = inside.count({x, y}) ? LightGray : box.count({x, y}) ? Black : White;
            EXPECT_EQ(canvas.GetPixel(x, y), expected) << "at " << x << "," << y;
        }
    }
    // Without a pen the brush covers the whole box.
    canvas.Fill(White);
    // Only the pen changes; the gray brush selected above is still in force after Fill.
    canvas.SelectPen(Pen{PenStyle::Null, 1, Black});
    canvas.Rectangle(1, 1, 6, 5);
    EXPECT_EQ(Painted(canvas), box);
    EXPECT_EQ(canvas.GetPixel(1, 1), LightGray);
}

TEST(RasterCanvasTest, EllipseFitsItsBoxAndIsClosed) {
    RasterCanvas canvas(16, 12);
    canvas.SelectBrush(Brush{false, LightGray});
    canvas.Ellipse(2, 2, 12, 8);
    const PixelSet painted = Painted(canvas);
    ASSERT_FALSE(painted.empty());
    EXPECT_TRUE(std::includes(Box(2, 2, 12, 8).begin(), Box(2, 2, 12, 8).end(), painted.begin(), painted.end()))
        << Show(painted);
    // Start values beyond the 16 by 12 canvas, so the first painted pixel replaces them. The box
    // runs to 12 and 8 with those left out, hence the expected 11 and 7.
    int minX = 99, maxX = -1, minY = 99, maxY = -1;
    for (const auto& [x, y] : painted) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    EXPECT_EQ(minX, 2);
    EXPECT_EQ(maxX, 11);
    EXPECT_EQ(minY, 2);
    EXPECT_EQ(maxY, 7);
    EXPECT_EQ(canvas.GetPixel(7, 5), LightGray);
    // Flooding the outside through 4-neighbours must stop at the outline, never reaching the fill.
    std::vector<Point> todo = {{0, 0}};
    // Points are marked as seen when they are queued, so none is queued twice and the flood ends.
    PixelSet seen = {{0, 0}};
    while (!todo.empty()) {
        const Point p = todo.back();
        todo.pop_back();
        EXPECT_NE(canvas.GetPixel(p.X, p.Y), LightGray) << "the fill leaks out at " << p.X << "," << p.Y;
        // Diagonal steps are left out, so an outline whose pixels touch just at their corners
        // still counts as closed.
        for (const Point n : {Point{p.X + 1, p.Y}, Point{p.X - 1, p.Y}, Point{p.X, p.Y + 1}, Point{p.X, p.Y - 1}}) {
            if (n.X < 0 || n.Y < 0 || n.X >= 16 || n.Y >= 12 || canvas.GetPixel(n.X, n.Y) == Black) continue;
            if (seen.insert({n.X, n.Y}).second) todo.push_back(n);
        }
    }
}

TEST(RasterCanvasTest, StyledPenGapsTakeTheOpaqueBackground) {
    RasterCanvas canvas(30, 2);
    const Color red = Rgb(255, 0, 0);
    canvas.SetBackgroundColor(red);
    // No background mode is set here, so the test also holds the canvas to opaque gaps by default.
    canvas.SelectPen(Pen{PenStyle::Dash, 1, Black});
    canvas.MoveTo(0, 0);
    canvas.LineTo(30, 0);
    for (int x = 0; x < 30; ++x) {
        // The pattern repeats every 24 pixels: 0 to 17 black, 18 to 23 red, then black again from
        // 24 to the end at 29.
        const Color expected = x % 24 < 18 ? Black : red;  // 18 on, 6 off
        EXPECT_EQ(canvas.GetPixel(x, 0), expected) << "at x = " << x;
    }
}

TEST(RasterCanvasTest, OpaqueTextFillsItsCellAndIsNotAntialiased) {
    for (const auto mode : {platform::BackgroundMode::Opaque, platform::BackgroundMode::Transparent}) {
        const bool opaque = mode == platform::BackgroundMode::Opaque;
        SCOPED_TRACE(opaque ? "opaque" : "transparent");
        RasterCanvas canvas(60, 30);
        canvas.SelectFont(platform::Font::Variable);
        canvas.SetBackgroundMode(mode);
        canvas.SetBackgroundColor(LightGray);
        canvas.SetTextColor(Black);
        canvas.TextOut(3, 4, "Hg");
        const int w = canvas.TextWidth("Hg");
        const int h = canvas.TextHeight();
        // A width or height of zero would leave the cell empty, and the checks inside it would
        // never run.
        ASSERT_GT(w, 0);
        ASSERT_GT(h, 0);
        int inked = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 60; ++x) {
                const Color c = canvas.GetPixel(x, y);
                // The cell starts at the point given to TextOut and is as large as TextWidth and
                // TextHeight say, so this also ties measuring to drawing.
                const bool inCell = x >= 3 && x < 3 + w && y >= 4 && y < 4 + h;
                if (c == Black) ++inked;
                if (!inCell) {
                    EXPECT_EQ(c, White) << "outside the cell at " << x << "," << y;
                } else {
                    // Two colours are allowed in the cell; a shade in between would mean smoothed
                    // edges.
                    EXPECT_TRUE(c == Black || c == (opaque ? LightGray : White)) << "at " << x << "," << y;
                }
            }
        }
        EXPECT_GT(inked, 0);
    }
}

TEST(RasterCanvasTest, StockFontsDiffer) {
    RasterCanvas canvas(10, 10);
    canvas.SelectFont(platform::Font::FixedPitch);
    EXPECT_EQ(canvas.TextWidth("iiii"), canvas.TextWidth("MMMM"));
    canvas.SelectFont(platform::Font::Variable);
    // Measured while the variable font is selected, to be compared with the system font's width
    // below.
    const int variable = canvas.TextWidth("Spectra");
    EXPECT_LT(canvas.TextWidth("iiii"), canvas.TextWidth("MMMM"));
    // The system font is the bold one.
    EXPECT_EQ(canvas.SelectFont(platform::Font::System), platform::Font::Variable);
    EXPECT_GT(canvas.TextWidth("Spectra"), variable);
}

TEST(RasterCanvasTest, ClipKeepsDrawingInside) {
    RasterCanvas canvas(8, 8);
    canvas.SetClip(Rect{2, 2, 5, 5});
    canvas.FillRect(Rect{0, 0, 8, 8}, platform::BlackBrush);
    // Row 6 lies below the clip, whose last row is 4, so nothing of this line may appear.
    canvas.MoveTo(0, 6);
    canvas.LineTo(8, 6);
    canvas.SetPixel(0, 0, Black);
    EXPECT_EQ(Painted(canvas), Box(2, 2, 5, 5));
    canvas.ClearClip();
    canvas.SetPixel(0, 0, Black);
    EXPECT_EQ(canvas.GetPixel(0, 0), Black);
    // An empty clip rectangle clears the clip as well.
    canvas.SetClip(Rect{2, 2, 5, 5});
    // A clip is in force at this point, so the pixel drawn at (7, 7) shows that the empty
    // rectangle really lifted it.
    canvas.SetClip(Rect{});
    canvas.SetPixel(7, 7, Black);
    EXPECT_EQ(canvas.GetPixel(7, 7), Black);
}

TEST(RasterCanvasTest, CopyFromMovesPixelsBlackOutsideTheSource) {
    RasterCanvas source(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The colour tells where a pixel came from: (2, 1) gets (21, 11, 7). None of the 16 is
            // white or black, so they cannot be taken for the untouched target or for the outside.
            source.SetPixel(x, y, Rgb(static_cast<std::uint8_t>(10 * x + 1), static_cast<std::uint8_t>(10 * y + 1), 7));
        }
    }
    RasterCanvas target(10, 10);
    target.CopyFrom(source, Rect{1, 1, 3, 3}, 5, 6);
    EXPECT_EQ(target.GetPixel(5, 6), source.GetPixel(1, 1));
    EXPECT_EQ(target.GetPixel(6, 7), source.GetPixel(2, 2));
    EXPECT_EQ(target.GetPixel(7, 8), White) << "the copied rectangle is 2 x 2";
    EXPECT_EQ(Painted(target), Box(5, 6, 7, 8));

    // Of this 2 by 2 rectangle, (3, 3) alone lies in the 4 by 4 source; the other three pixels
    // must be written black, not skipped.
    target.CopyFrom(source, Rect{3, 3, 5, 5}, 0, 0);
    EXPECT_EQ(target.GetPixel(0, 0), source.GetPixel(3, 3));
    EXPECT_EQ(target.GetPixel(1, 1), Black) << "outside the source";
    // Source columns -1, 0 and 1 land in target columns 0, 1 and 2 of row 9.
    target.CopyFrom(source, Rect{-1, 1, 2, 2}, 0, 9);
    EXPECT_EQ(target.GetPixel(0, 9), Black) << "left of the source";
    EXPECT_EQ(target.GetPixel(1, 9), source.GetPixel(0, 1));
    EXPECT_EQ(target.GetPixel(2, 9), source.GetPixel(1, 1));
    EXPECT_EQ(target.GetPixel(3, 9), White) << "the copied rectangle is 3 x 1";

    // Onto itself from partly outside: the outside reads black there too.
    RasterCanvas self(4, 4);
    self.SetPixel(0, 0, Rgb(5, 6, 7));
    // The source rectangle starts at (-2, -1), so (0, 0) is its third column and second row and
    // lands at (2, 3).
    self.CopyFrom(self, Rect{-2, -1, 1, 1}, 0, 2);
    EXPECT_EQ(self.GetPixel(0, 2), Black);
    EXPECT_EQ(self.GetPixel(1, 3), Black);
    EXPECT_EQ(self.GetPixel(2, 3), Rgb(5, 6, 7));
    EXPECT_EQ(self.GetPixel(3, 3), White) << "3 x 2 copied";

    // Onto itself, overlapping: every pixel moves, none is read after being overwritten.
    source.CopyFrom(source, Rect{0, 0, 3, 1}, 1, 0);
    EXPECT_EQ(source.GetPixel(1, 0), Rgb(1, 1, 7));
    // A plain copy from left to right would have spread the first pixel over the row and left (1,
    // 1, 7) here instead of (21, 1, 7).
    EXPECT_EQ(source.GetPixel(3, 0), Rgb(21, 1, 7));
}

TEST(RasterCanvasTest, PixelsOutsideReadBlack) {
    RasterCanvas canvas(3, 3);
    EXPECT_EQ(canvas.GetPixel(1, 1), White);
    // One point just past each of the four edges.
    for (const Point p : {Point{-1, 0}, Point{0, -1}, Point{3, 0}, Point{0, 3}}) {
        EXPECT_EQ(canvas.GetPixel(p.X, p.Y), Black) << p.X << "," << p.Y;
    }
}

// Once the changes were taken, the next drawing call tells the listener, whatever it is.
TEST(RasterCanvasTest, EveryDrawingCallTellsTheListener) {
    RasterCanvas canvas(8, 8);
    int calls = 0;
    canvas.SetChangeListener([&calls] { ++calls; });
    // The calls share one canvas and run in this order. SetPixel needs a pixel that is not black
    // yet, since setting a point to its own colour tells nobody; the rectangles and the ellipse
    // before it do not reach (6, 6).
    const std::vector<std::pair<std::string, std::function<void()>>> calls_to_make = {
        {"Fill", [&] { canvas.Fill(White); }},
        {"LineTo", [&] { canvas.LineTo(3, 3); }},
        {"Rectangle", [&] { canvas.Rectangle(0, 0, 3, 3); }},
        {"Ellipse", [&] { canvas.Ellipse(0, 0, 3, 3); }},
        {"FillRect", [&] { canvas.FillRect(Rect{0, 0, 2, 2}, platform::BlackBrush); }},
        {"SetPixel", [&] { canvas.SetPixel(6, 6, Black); }},
        {"TextOut", [&] { canvas.TextOut(0, 0, "A"); }},
        {"CopyFrom", [&] { canvas.CopyFrom(canvas, Rect{0, 0, 2, 2}, 4, 4); }},
    };
    for (const auto& [name, call] : calls_to_make) {
        // Taking the changes arms the listener again; with areas still waiting, the next call
        // would stay silent.
        canvas.TakeChanges();
        const int before = calls;
        call();
        // Exactly one call, even for shapes and text that touch many pixels.
        EXPECT_EQ(calls, before + 1) << name;
        EXPECT_FALSE(canvas.TakeChanges().empty()) << name;
    }
}


// Drawing far beyond the canvas: only what lands on it is walked, and it is what the whole walk
// would have drawn there.
TEST(RasterCanvasTest, LinesReachingFarOffTheCanvasDrawOnlyTheirPartOnIt) {
    struct Case {
        Point from;
        Point to;
        PixelSet expected;
        const char* source;
    };
    PixelSet diagonal;
    for (int k = 0; k < 12; ++k) diagonal.insert({k, k});
    // Walking these lines pixel by pixel would take billions of steps. From corner to corner of
    // the int range the distance along an axis is 4294967294, more than a 32-bit int holds. Drawn
    // upwards, the steep line loses (5, 5) as its end point, so its box starts at row 6.
    const std::vector<Case> cases = {
        {{5, 5}, {6, 2000000000}, Box(5, 5, 6, 12), "steep: x moves on only half-way, a billion rows down"},
        {{6, 2000000000}, {5, 5}, Box(5, 6, 6, 12), "the same drawn upwards, its end point left out"},
        {{-2000000000, 3}, {2000000000, 3}, Box(0, 3, 12, 4), "a row right across"},
        {{-2147483647, -2147483647}, {2147483647, 2147483647}, diagonal, "corner to corner of the int range"},
        {{100, -5}, {2000000000, -9}, {}, "passing the canvas by"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        RasterCanvas canvas(12, 12);
        canvas.MoveTo(c.from.X, c.from.Y);
        canvas.LineTo(c.to.X, c.to.Y);
        const PixelSet painted = Painted(canvas);
        EXPECT_EQ(painted, c.expected) << Show(painted);
    }
}

TEST(RasterCanvasTest, AClippedLineHasThePixelsAndDashesOfTheWholeWalk) {
    // A small canvas looking at logical (490, 490)-(510, 510), against one large enough for every
    // line whole: the lines run from one side of the window to the other, at many slopes.
    constexpr int Whole = 1000;
    constexpr int Window = 20;
    constexpr Point Corner{490, 490};
    // Solid, dashed, dotted and wide: the dashed pens show whether the pattern is still in step
    // when the line enters the small canvas, the wide one whether pixels near its edge are kept.
    const std::vector<Pen> pens = {Pen{}, Pen{PenStyle::Dash, 1, Black}, Pen{PenStyle::Dot, 1, Black},
                                   Pen{PenStyle::Solid, 3, Black}};
    // Through the window's middle, give or take a few pixels, from edge to edge of the whole; odd
    // and even lengths, so that the walk meets exact halves too.
    std::vector<std::pair<Point, Point>> lines;
    for (int k = 0; k < 20; ++k) {
        // For k = 0 this gives along 25, aside -3 and end 998: the steep line runs from (25, 0) to
        // (971, 998), with its middle at (498, 499), inside the small window.
        const int along = 25 + k * 50;
        const int aside = k % 7 - 3;
        const int end = 998 + k % 2;
        lines.push_back({{along, 0}, {999 - along + aside, end}});          // steep
        lines.push_back({{999, along}, {999 - end, 999 - along + aside}});  // shallow, right to left
    }
    ASSERT_FALSE(lines.empty());
    for (std::size_t p = 0; p < pens.size(); ++p) {
        for (const auto& [from, to] : lines) {
            SCOPED_TRACE("pen " + std::to_string(p) + ", line (" + std::to_string(from.X) + "," +
                         std::to_string(from.Y) + ")-(" + std::to_string(to.X) + "," + std::to_string(to.Y) + ")");
            RasterCanvas whole(Whole, Whole);
            RasterCanvas window(Window, Window);
            // Moves logical (490, 490) to device (0, 0), so both canvases can be given the same
            // coordinates.
            window.SetOrigin(Point{-Corner.X, -Corner.Y});
            for (RasterCanvas* canvas : {&whole, &window}) {
                // Red gaps set the dashes off from the white canvas, so a shifted pattern shows up
                // in gaps as well as in dashes.
                canvas->SetBackgroundColor(Rgb(255, 0, 0));
                canvas->SelectPen(pens[p]);
                // A polyline: the second segment's dashes go on from where the first one's stopped.
                canvas->MoveTo(from.X, from.Y);
                canvas->LineTo(to.X, to.Y);
                canvas->LineTo(from.X, to.Y);
            }
            int differing = 0;
            for (int y = 0; y < Window; ++y) {
                for (int x = 0; x < Window; ++x) {
                    // GetPixel applies each canvas's own origin, so the same logical point is read
                    // from both.
                    if (window.GetPixel(Corner.X + x, Corner.Y + y) != whole.GetPixel(Corner.X + x, Corner.Y + y)) {
                        ++differing;
                    }
                }
            }
            EXPECT_EQ(differing, 0);
        }
    }
}

}  // namespace

namespace platform::qt {
namespace {

TEST(RasterCanvasTest, OriginShiftsDrawingReadingAndClipAlike) {
    RasterCanvas canvas(20, 20);
    // SetOrigin returns the origin it replaces, (0, 0) on a new canvas.
    EXPECT_EQ(canvas.SetOrigin(Point{5, -10}), (Point{0, 0}));
    canvas.SetClip(Rect{0, 10, 5, 30});  // device 5..9 x 0..19
    canvas.FillRect(Rect{0, 10, 20, 30}, BlackBrush);
    canvas.MoveTo(0, 25);
    canvas.SelectPen(Pen{PenStyle::Solid, 1, Rgb(255, 0, 0)});
    // Logical row 25 is device row 15, and x = 0 to 2 become 5 to 7; device 8 is the end point and
    // keeps the black of the fill.
    canvas.LineTo(3, 25);
    EXPECT_EQ(canvas.GetPixel(0, 10), Black) << "read back at the same logical point";
    // With the origin back at zero, the reads that follow are in device coordinates and show where
    // the pixels really went.
    EXPECT_EQ(canvas.SetOrigin(Point{0, 0}), (Point{5, -10}));
    EXPECT_EQ(canvas.GetPixel(5, 0), Black);
    EXPECT_EQ(canvas.GetPixel(10, 0), White) << "clipped at logical x = 5";
    // Device x = 4 is one column left of the clip, which starts at 5.
    EXPECT_EQ(canvas.GetPixel(4, 5), White);
    EXPECT_EQ(canvas.GetPixel(7, 15), Rgb(255, 0, 0));
    EXPECT_EQ(canvas.GetPixel(8, 15), Black) << "the line leaves out its end point";
}

}  // namespace
}  // namespace platform::qt
