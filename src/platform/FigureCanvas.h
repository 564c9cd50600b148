#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Geometry.h"

namespace platform {

// The files a figure is exported as: the window's pixels, a raster for print, and two vector forms.
enum class FigureFormat { Png, PrintPng, Svg, Pdf };

// One drawing command of a figure, in the figure's pixels (any origin already applied).
struct FigureItem {
    enum class Kind { Path, Fill, Box, Oval, Text };
    Kind What = Kind::Fill;
    // Path: a polyline through these points, the last one left out as on the screen.
    std::vector<Point> Points;
    // Fill, Box and Oval: the box, right and bottom just outside; Text: the text's cell.
    Rect Area;
    Pen Outline;
    Brush Inside;
    std::string Text;  // single-byte text, as the program writes it
    Font TextFont = Font::System;
    Color TextColour = Black;
    bool OpaqueText = false;  // the cell is filled with BackgroundColour first
    Color BackgroundColour = White;
    std::optional<Rect> Clip;
};

// A canvas for exporting a window's drawing: the window's own code draws on it as on its screen
// canvas, and it keeps every drawing command besides, so that the figure can be written again as
// vectors with real text. Pixels and text extents come from a raster canvas of the same size
// underneath, which also is the figure at the screen's size. A copy between canvases has no
// commands to keep: its pixels become filled boxes, one per run of a colour.
class FigureCanvas final : public Canvas {
public:
    explicit FigureCanvas(std::unique_ptr<Canvas> raster);

    const std::vector<FigureItem>& Items() const { return items_; }
    const Canvas& Raster() const { return *raster_; }
    // Named in the written file where its format has room for a title.
    void SetTitle(std::string title) { title_ = std::move(title); }
    const std::string& Title() const { return title_; }

    int Width() const override { return raster_->Width(); }
    int Height() const override { return raster_->Height(); }

    Pen SelectPen(const Pen& pen) override;
    Brush SelectBrush(const Brush& brush) override;
    Font SelectFont(Font font) override;
    Color SetTextColor(Color colour) override;
    Color SetBackgroundColor(Color colour) override;
    BackgroundMode SetBackgroundMode(BackgroundMode mode) override;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void FillRect(const Rect& rect, const Brush& brush) override;
    void SetPixel(int x, int y, Color colour) override;
    Color GetPixel(int x, int y) const override { return raster_->GetPixel(x, y); }

    void TextOut(int x, int y, std::string_view text) override;
    int TextWidth(std::string_view text) const override { return raster_->TextWidth(text); }
    int TextHeight() const override { return raster_->TextHeight(); }

    Point SetOrigin(Point origin) override;
    void SetClip(const Rect& rect) override;
    void ClearClip() override;

    void CopyFrom(const Canvas& source, const Rect& from, int x, int y) override;

private:
    Point Device(int x, int y) const { return Point{x + origin_.X, y + origin_.Y}; }
    Rect Device(const Rect& r) const;
    // Whether any of the area lies inside the canvas and the clip.
    bool Visible(const Rect& area) const;
    FigureItem& Add(FigureItem::Kind kind);
    void AddFill(const Rect& area, Color colour);

    std::unique_ptr<Canvas> raster_;
    std::vector<FigureItem> items_;
    std::string title_;
    Point origin_;
    Point current_;
    std::optional<Rect> clip_;
    Pen pen_;
    Brush brush_ = WhiteBrush;
    Font font_ = Font::System;
    Color textColour_ = Black;
    Color backgroundColour_ = White;
    BackgroundMode backgroundMode_ = BackgroundMode::Opaque;
};

}  // namespace platform
