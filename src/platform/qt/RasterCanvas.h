#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <QFont>
#include <QImage>

#include "platform/Canvas.h"
#include "platform/DirtyArea.h"

namespace platform::qt {

// The one canvas of both hosts: a true-colour image drawn without antialiasing, with the Windows
// rules for end points and edges, so that pixels read back are exactly what the program drew.
// A new canvas is white. Text needs a Qt GUI application (any platform, offscreen too).
// One-pixel dashed and dotted pens draw 18 on / 6 off and 3 on / 3 off, their gaps in the
// background colour when the background is opaque; wider pens are solid squares of their width
// centred on each point. Ellipses keep their outline inside the box and draw styled pens solid.
// On a high-density screen a canvas keeps `scale` x `scale` image pixels for each of its own, so
// that text is drawn at the screen's resolution while every coordinate stays the program's.
class RasterCanvas final : public Canvas {
public:
    RasterCanvas(int width, int height, int scale = 1);

    // Paints the whole image, ignoring the clip (used before a window's Paint).
    void Fill(Color colour);
    // A new size; what fits of the old image stays, the rest is white.
    void Resize(int width, int height);
    // The image at the screen's resolution; its device pixel ratio is the scale.
    const QImage& Image() const { return image_; }
    int Scale() const { return scale_; }
    // Called when a drawing call changes the image while no change is waiting to be taken, so
    // that a widget can schedule one update for all the drawing of a message.
    void SetChangeListener(std::function<void()> listener);
    // The areas drawing changed since they were last taken (canvas pixels, not the screen's).
    std::vector<Rect> TakeChanges() { return changes_.Take(); }

    int Width() const override;
    int Height() const override;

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
    Color GetPixel(int x, int y) const override;

    void TextOut(int x, int y, std::string_view text) override;
    int TextWidth(std::string_view text) const override;
    int TextHeight() const override;

    Point SetOrigin(Point origin) override;
    void SetClip(const Rect& rect) override;
    void ClearClip() override;

    void CopyFrom(const Canvas& source, const Rect& from, int x, int y) override;

private:
    // The pixels drawing may touch: the image, cut down to the clip rectangle when one is set.
    Rect DrawArea() const;
    void Plot(int x, int y, Color colour);
    void FillBox(const Rect& box, Color colour);
    // Draws with the pen from `from` to `to`, leaving out `to`; `step` is the position in the dash
    // pattern at `from`, the position at `to` is returned so that a polyline keeps its pattern.
    int DrawLine(Point from, Point to, int step);
    void PenDot(int x, int y);
    // Notes the area a drawing call may have changed (device pixels; cut to the drawing area).
    void Changed(const Rect& area);

    QImage image_;
    int scale_;
    std::function<void()> listener_;
    DirtyArea changes_;
    // Device position of logical (x, y).
    Point Device(int x, int y) const { return Point{x + origin_.X, y + origin_.Y}; }
    Rect Device(const Rect& r) const {
        return Rect{r.Left + origin_.X, r.Top + origin_.Y, r.Right + origin_.X, r.Bottom + origin_.Y};
    }

    Point origin_;
    Pen pen_;
    Brush brush_ = WhiteBrush;
    Font font_ = Font::System;
    Color textColour_ = Black;
    Color backgroundColour_ = White;
    BackgroundMode backgroundMode_ = BackgroundMode::Opaque;
    Point current_;
    Rect clip_;
    bool clipped_ = false;
};

// Image pixels a canvas of the Qt screen keeps for each of the program's: the screen's device pixel
// ratio rounded, at least 1.
int ScreenScale();

// The stock fonts as Qt fonts, drawn without antialiasing.
QFont StockFont(Font font);

}  // namespace platform::qt
