#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Geometry.h"

namespace platform {

enum class PenStyle { Solid, Dash, Dot, Null };

struct Pen {
    PenStyle Style = PenStyle::Solid;
    int Width = 1;
    Color Colour = Black;
};

struct Brush {
    bool Hollow = false;  // draws no interior
    Color Colour = White;
};

inline constexpr Brush WhiteBrush{false, White};
inline constexpr Brush BlackBrush{false, Black};
inline constexpr Brush LightGrayBrush{false, LightGray};
inline constexpr Brush HollowBrush{true, White};

// The stock fonts the windows write with.
enum class Font { System, FixedPitch, Variable };

enum class BackgroundMode { Opaque, Transparent };

// A window's device context: a raster image of the window's client area that every drawing call
// paints into and that pixels can be read back from. Coordinates are the window's own pixels.
// Lines leave out their last point and rectangles their right and bottom edges, as the program's
// drawing code expects.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Selecting returns what was selected before, so that callers can restore it.
    virtual Pen SelectPen(const Pen& pen) = 0;
    virtual Brush SelectBrush(const Brush& brush) = 0;
    virtual Font SelectFont(Font font) = 0;
    virtual Color SetTextColor(Color colour) = 0;
    virtual Color SetBackgroundColor(Color colour) = 0;
    virtual BackgroundMode SetBackgroundMode(BackgroundMode mode) = 0;

    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    // Outline with the pen, interior with the brush.
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    virtual void FillRect(const Rect& rect, const Brush& brush) = 0;
    virtual void SetPixel(int x, int y, Color colour) = 0;
    // Pixels outside the canvas read as black.
    virtual Color GetPixel(int x, int y) const = 0;

    // Text in the selected font, colour and background; (x, y) is the top left of the text cell.
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    virtual int TextWidth(std::string_view text) const = 0;
    virtual int TextHeight() const = 0;

    // Where logical (0, 0) lands on the canvas: later drawing, reading and clipping are shifted by it.
    // Returns the origin before.
    virtual Point SetOrigin(Point origin) = 0;

    // Later drawing stays inside the rectangle; an empty rectangle clears the clip.
    virtual void SetClip(const Rect& rect) = 0;
    virtual void ClearClip() = 0;

    // Copies a rectangle of another canvas to (x, y) of this one.
    virtual void CopyFrom(const Canvas& source, const Rect& from, int x, int y) = 0;
};

}  // namespace platform
