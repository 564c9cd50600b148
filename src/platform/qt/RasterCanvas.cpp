#include "platform/qt/RasterCanvas.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include "platform/qt/Windows1252.h"

namespace platform::qt {

namespace {

QRgb ToRgb(Color c) { return qRgb(c.Red, c.Green, c.Blue); }

Color FromRgb(QRgb rgb) {
    return Rgb(static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
               static_cast<std::uint8_t>(qBlue(rgb)));
}

QRect ToQRect(const Rect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

Rect Intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
    if (r.Right < r.Left) r.Right = r.Left;
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    return r;
}

// Rectangles and ellipses given with right < left or bottom < top are drawn as if given the other way.
Rect Normalised(int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    return Rect{left, top, right, bottom};
}

// Dashes and dots as the Windows display drivers draw one-pixel styled pens: pixels on, pixels off.
struct DashPattern {
    int On;
    int Period;
};

DashPattern PatternOf(PenStyle style) {
    switch (style) {
        case PenStyle::Dash: return {18, 24};
        case PenStyle::Dot: return {3, 6};
        default: return {1, 1};
    }
}

// The pixels of a line from `from` up to `to` (left out), numbered from 0, as the all-octant
// Bresenham walk visits them: the longer axis moves at every pixel, the shorter one as the error
// term says. Pixel i can also be reached at once: after i steps along the longer axis of length M
// the shorter one (length m) has moved floor((2 i m + M) / (2 M)), the error term following from
// both, so the walk can start wherever the canvas begins.
class LineWalk {
public:
    LineWalk(Point from, Point to)
        : from_(from),
          dx_(std::abs(std::int64_t{to.X} - from.X)),
          dy_(-std::abs(std::int64_t{to.Y} - from.Y)),
          sx_(from.X < to.X ? 1 : -1),
          sy_(from.Y < to.Y ? 1 : -1),
          xMajor_(dx_ >= -dy_),
          major_(std::max(dx_, -dy_)),
          minor_(std::min(dx_, -dy_)) {}

    // Pixels from `from` to `to`, `to` left out.
    std::int64_t Length() const { return major_; }

    // The first and last pixel whose dots, reaching `reach` pixels round them, may touch `area`;
    // first > last when none can.
    std::pair<std::int64_t, std::int64_t> Stretch(const Rect& area, int reach) const {
        const std::int64_t start = xMajor_ ? from_.X : from_.Y;
        const std::int64_t low = std::int64_t{xMajor_ ? area.Left : area.Top} - reach;
        const std::int64_t high = std::int64_t{xMajor_ ? area.Right : area.Bottom} - 1 + reach;
        const bool forwards = (xMajor_ ? sx_ : sy_) > 0;
        const std::int64_t first = forwards ? low - start : start - high;
        const std::int64_t last = forwards ? high - start : start - low;
        return {std::max<std::int64_t>(first, 0), std::min(last, major_ - 1)};
    }

    void JumpTo(std::int64_t i) {
        if (i == 0) {  // most lines start on the canvas: no arithmetic needed
            x_ = from_.X;
            y_ = from_.Y;
            error_ = dx_ + dy_;
            return;
        }
        // i and m are below 2^32, so their product fits in 64 bits unsigned; the rest stays small.
        const std::uint64_t product = static_cast<std::uint64_t>(i) * static_cast<std::uint64_t>(minor_);
        const auto major = static_cast<std::uint64_t>(major_);
        const std::uint64_t quotient = product / major;
        const std::uint64_t remainder = product % major;
        const std::uint64_t carry = (2 * remainder + major) / (2 * major);
        const auto j = static_cast<std::int64_t>(quotient + carry);
        // The error term as the walk leaves it: dx + dy plus dy for every x step, dx for every y step.
        const std::int64_t excess = static_cast<std::int64_t>(remainder) - static_cast<std::int64_t>(carry) * major_;
        if (xMajor_) {
            x_ = from_.X + sx_ * i;
            y_ = from_.Y + sy_ * j;
            error_ = major_ - minor_ - excess;
        } else {
            x_ = from_.X + sx_ * j;
            y_ = from_.Y + sy_ * i;
            error_ = minor_ - major_ + excess;
        }
    }

    void Advance() {
        const std::int64_t twice = 2 * error_;
        if (twice >= dy_) {
            error_ += dy_;
            x_ += sx_;
        }
        if (twice <= dx_) {
            error_ += dx_;
            y_ += sy_;
        }
    }

    // On the line between the end points, so within int.
    int X() const { return static_cast<int>(x_); }
    int Y() const { return static_cast<int>(y_); }

private:
    Point from_;
    std::int64_t dx_;
    std::int64_t dy_;
    int sx_;
    int sy_;
    bool xMajor_;
    std::int64_t major_;
    std::int64_t minor_;
    std::int64_t x_ = 0;
    std::int64_t y_ = 0;
    std::int64_t error_ = 0;
};

}  // namespace

int ScreenScale() { return qGuiApp ? std::max(1, qRound(qGuiApp->devicePixelRatio())) : 1; }

QFont StockFont(Font font) {
    QFont result(font == Font::FixedPitch ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans"));
    result.setPixelSize(13);
    result.setBold(font == Font::System);
    result.setFixedPitch(font == Font::FixedPitch);
    result.setStyleStrategy(QFont::NoAntialias);
    return result;
}

namespace {

// A stock font with its metrics on images of a scale, made once: text is drawn at every step of
// a count, and resolving a font costs more than drawing a line with it.
struct FontOnImage {
    QFont Font;
    QFontMetrics Metrics;
};

const FontOnImage& FontFor(Font font, const QImage& image) {
    // Never destroyed: fonts must not outlive the application that resolved them.
    static auto& made = *new std::map<std::pair<int, qreal>, FontOnImage>;
    const std::pair<int, qreal> key{static_cast<int>(font), image.devicePixelRatio()};
    auto it = made.find(key);
    if (it == made.end()) {
        const QFont qfont = StockFont(font);
        it = made.emplace(key, FontOnImage{qfont, QFontMetrics(qfont, &image)}).first;
    }
    return it->second;
}

}  // namespace

RasterCanvas::RasterCanvas(int width, int height, int scale)
    : image_(std::max(width, 0) * std::max(scale, 1), std::max(height, 0) * std::max(scale, 1), QImage::Format_RGB32),
      scale_(std::max(scale, 1)) {
    image_.setDevicePixelRatio(scale_);
    image_.fill(ToRgb(White));
}

void RasterCanvas::Fill(Color colour) {
    image_.fill(ToRgb(colour));
    Changed(Rect::FromSize(0, 0, Width(), Height()));
}

void RasterCanvas::Resize(int width, int height) {
    QImage resized(std::max(width, 0) * scale_, std::max(height, 0) * scale_, QImage::Format_RGB32);
    resized.setDevicePixelRatio(scale_);
    resized.fill(ToRgb(White));
    QPainter painter(&resized);
    painter.drawImage(0, 0, image_);
    painter.end();
    image_ = std::move(resized);
    Changed(Rect::FromSize(0, 0, Width(), Height()));
}

void RasterCanvas::SetChangeListener(std::function<void()> listener) {
    listener_ = std::move(listener);
    // Changes made before are waiting too: the listener hears of them at once.
    if (listener_ && !changes_.Empty()) listener_();
}

void RasterCanvas::Changed(const Rect& area) {
    const Rect changed = Intersect(area, DrawArea());
    if (changed.Width() <= 0 || changed.Height() <= 0) return;
    const bool first = changes_.Empty();
    changes_.Add(changed);
    if (first && listener_) listener_();
}

namespace {

// The box a shape drawn with a pen of `width` may touch around the box of its points.
// Held within int: a line may be given ends near the limits of its coordinates.
Rect Widened(const Rect& box, int width) {
    const std::int64_t reach = std::max(width, 1);
    const auto held = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                         std::numeric_limits<int>::max()));
    };
    return Rect{held(box.Left - reach), held(box.Top - reach), held(box.Right + reach), held(box.Bottom + reach)};
}

}  // namespace

int RasterCanvas::Width() const { return image_.width() / scale_; }
int RasterCanvas::Height() const { return image_.height() / scale_; }

Pen RasterCanvas::SelectPen(const Pen& pen) { return std::exchange(pen_, pen); }
Brush RasterCanvas::SelectBrush(const Brush& brush) { return std::exchange(brush_, brush); }
Font RasterCanvas::SelectFont(Font font) { return std::exchange(font_, font); }
Color RasterCanvas::SetTextColor(Color colour) { return std::exchange(textColour_, colour); }
Color RasterCanvas::SetBackgroundColor(Color colour) { return std::exchange(backgroundColour_, colour); }
BackgroundMode RasterCanvas::SetBackgroundMode(BackgroundMode mode) { return std::exchange(backgroundMode_, mode); }

Rect RasterCanvas::DrawArea() const {
    const Rect all = Rect::FromSize(0, 0, Width(), Height());
    return clipped_ ? Intersect(all, clip_) : all;
}

void RasterCanvas::Plot(int x, int y, Color colour) {
    if (!DrawArea().Contains(Point{x, y})) return;
    if (scale_ == 1) {
        reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = ToRgb(colour);
        return;
    }
    FillBox(Rect::FromSize(x, y, 1, 1), colour);
}

void RasterCanvas::FillBox(const Rect& box, Color colour) {
    const Rect area = Intersect(box, DrawArea());
    const QRgb rgb = ToRgb(colour);
    for (int y = area.Top * scale_; y < area.Bottom * scale_; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(row + area.Left * scale_, row + area.Right * scale_, rgb);
    }
}

// One point of a line: a single pixel, or a square of the pen's width around the point.
void RasterCanvas::PenDot(int x, int y) {
    if (pen_.Width <= 1) {
        Plot(x, y, pen_.Colour);
        return;
    }
    const int first = -pen_.Width / 2;
    FillBox(Rect::FromSize(x + first, y + first, pen_.Width, pen_.Width), pen_.Colour);
}

int RasterCanvas::DrawLine(Point from, Point to, int step) {
    if (pen_.Style == PenStyle::Null) return step;
    // Wide pens are always solid, as on Windows; the gaps of a styled pen take the background
    // colour when the background is opaque.
    const DashPattern pattern = pen_.Width > 1 ? PatternOf(PenStyle::Solid) : PatternOf(pen_.Style);
    LineWalk walk(from, to);
    // Only the stretch whose pen dots can reach the drawing area is walked, so a line far beyond
    // the canvas costs no more than one across it.
    const auto [first, last] = walk.Stretch(DrawArea(), std::max(pen_.Width, 1));
    // Only the place in the pattern matters to the next line of a polyline.
    const int end = static_cast<int>((step + walk.Length()) % pattern.Period);
    if (first > last) return end;
    walk.JumpTo(first);
    int phase = static_cast<int>((step + first) % pattern.Period);
    for (std::int64_t i = first; i <= last; ++i, walk.Advance()) {
        if (phase < pattern.On) {
            PenDot(walk.X(), walk.Y());
        } else if (backgroundMode_ == BackgroundMode::Opaque) {
            Plot(walk.X(), walk.Y(), backgroundColour_);
        }
        if (++phase == pattern.Period) phase = 0;
    }
    return end;
}

void RasterCanvas::MoveTo(int x, int y) { current_ = Point{x, y}; }

void RasterCanvas::LineTo(int x, int y) {
    const Point from = Device(current_.X, current_.Y);
    const Point to = Device(x, y);
    DrawLine(from, to, 0);
    current_ = Point{x, y};
    Changed(Widened(Normalised(from.X, from.Y, to.X, to.Y), pen_.Width));
}

void RasterCanvas::Rectangle(int left, int top, int right, int bottom) {
    const Rect box = Device(Normalised(left, top, right, bottom));
    if (box.Width() == 0 || box.Height() == 0) return;
    const bool outlined = pen_.Style != PenStyle::Null;
    // Without a pen the brush covers the whole box.
    if (!brush_.Hollow) {
        FillBox(outlined ? Rect{box.Left + 1, box.Top + 1, box.Right - 1, box.Bottom - 1} : box, brush_.Colour);
    }
    if (outlined) {
        // The outline runs through the outermost pixels of the box, clockwise from the top left.
        const Point corners[] = {{box.Left, box.Top},
                                 {box.Right - 1, box.Top},
                                 {box.Right - 1, box.Bottom - 1},
                                 {box.Left, box.Bottom - 1},
                                 {box.Left, box.Top}};
        int step = 0;
        for (std::size_t i = 0; i + 1 < std::size(corners); ++i) step = DrawLine(corners[i], corners[i + 1], step);
        // A one-pixel box has no edge to run along.
        if (box.Width() == 1 && box.Height() == 1) PenDot(box.Left, box.Top);
    }
    Changed(Widened(box, pen_.Width));
}

void RasterCanvas::Ellipse(int left, int top, int right, int bottom) {
    const Rect box = Device(Normalised(left, top, right, bottom));
    const std::int64_t w = box.Width();
    const std::int64_t h = box.Height();
    if (w == 0 || h == 0) return;
    // A pixel belongs to the ellipse when its centre lies inside the ellipse inscribed in the box.
    std::vector<char> inside(static_cast<std::size_t>(w * h));
    const auto at = [w](std::int64_t i, std::int64_t j) { return static_cast<std::size_t>(j * w + i); };
    for (std::int64_t j = 0; j < h; ++j) {
        for (std::int64_t i = 0; i < w; ++i) {
            const std::int64_t u = 2 * i + 1 - w;
            const std::int64_t v = 2 * j + 1 - h;
            inside[at(i, j)] = u * u * h * h + v * v * w * w <= w * w * h * h;
        }
    }
    // The outline is the band of the pen's width along the inside of the ellipse's edge: what
    // eroding the ellipse that many times takes away. Styled pens draw ellipses solid.
    std::vector<char> core = inside;
    const bool outlined = pen_.Style != PenStyle::Null;
    for (int pass = 0; outlined && pass < std::max(pen_.Width, 1); ++pass) {
        std::vector<char> eroded(core.size());
        for (std::int64_t j = 0; j < h; ++j) {
            for (std::int64_t i = 0; i < w; ++i) {
                eroded[at(i, j)] = core[at(i, j)] && i > 0 && i + 1 < w && j > 0 && j + 1 < h &&
                                   core[at(i - 1, j)] && core[at(i + 1, j)] && core[at(i, j - 1)] &&
                                   core[at(i, j + 1)];
            }
        }
        core = std::move(eroded);
    }
    for (std::int64_t j = 0; j < h; ++j) {
        for (std::int64_t i = 0; i < w; ++i) {
            const int x = box.Left + static_cast<int>(i);
            const int y = box.Top + static_cast<int>(j);
            if (core[at(i, j)]) {
                if (!brush_.Hollow) Plot(x, y, brush_.Colour);
            } else if (inside[at(i, j)]) {
                Plot(x, y, pen_.Colour);
            }
        }
    }
    Changed(box);
}

void RasterCanvas::FillRect(const Rect& rect, const Brush& brush) {
    if (brush.Hollow) return;
    FillBox(Device(rect), brush.Colour);
    Changed(Device(rect));
}

void RasterCanvas::SetPixel(int x, int y, Color colour) {
    // The plots set hundreds of points a step: this is the short way of Plot and Changed.
    const Point at = Device(x, y);
    if (!DrawArea().Contains(at)) return;
    if (scale_ == 1) {
        QRgb& pixel = reinterpret_cast<QRgb*>(image_.scanLine(at.Y))[at.X];
        const QRgb rgb = ToRgb(colour);
        // A point set to the colour it has changes nothing the screen must show again (on a
        // high-density screen text may have drawn over part of it: there it is always set).
        if (pixel == rgb) return;
        pixel = rgb;
    } else {
        FillBox(Rect::FromSize(at.X, at.Y, 1, 1), colour);
    }
    const bool first = changes_.Empty();
    changes_.Add(Rect::FromSize(at.X, at.Y, 1, 1));
    if (first && listener_) listener_();
}

Color RasterCanvas::GetPixel(int logicalX, int logicalY) const {
    const int x = logicalX + origin_.X;
    const int y = logicalY + origin_.Y;
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return Black;
    return FromRgb(reinterpret_cast<const QRgb*>(image_.constScanLine(y * scale_))[x * scale_]);
}

void RasterCanvas::TextOut(int logicalX, int logicalY, std::string_view text) {
    const int x = logicalX + origin_.X;
    const int y = logicalY + origin_.Y;
    const QString line = ToQString(text);
    const FontOnImage& stock = FontFor(font_, image_);
    const QFont& font = stock.Font;
    const QFontMetrics& metrics = stock.Metrics;
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setClipRect(ToQRect(DrawArea()));
    const int advance = metrics.horizontalAdvance(line);
    if (backgroundMode_ == BackgroundMode::Opaque) {
        painter.fillRect(QRect(x, y, advance, metrics.height()),
                         QColor(ToRgb(backgroundColour_)));
    }
    painter.setFont(font);
    painter.setPen(QColor(ToRgb(textColour_)));
    painter.drawText(x, y + metrics.ascent(), line);
    painter.end();
    // Glyphs may reach beyond their advance by the font's largest bearings.
    Changed(Rect{x + std::min(0, metrics.minLeftBearing()), y,
                 x + advance - std::min(0, metrics.minRightBearing()), y + metrics.height()});
}

int RasterCanvas::TextWidth(std::string_view text) const {
    return FontFor(font_, image_).Metrics.horizontalAdvance(ToQString(text));
}

int RasterCanvas::TextHeight() const { return FontFor(font_, image_).Metrics.height(); }

void RasterCanvas::SetClip(const Rect& rect) {
    if (rect.Width() <= 0 || rect.Height() <= 0) {
        ClearClip();
        return;
    }
    clip_ = Device(rect);
    clipped_ = true;
}

Point RasterCanvas::SetOrigin(Point origin) { return std::exchange(origin_, origin); }

void RasterCanvas::ClearClip() { clipped_ = false; }

void RasterCanvas::CopyFrom(const Canvas& source, const Rect& from, int x, int y) {
    // Both hosts draw only on raster canvases; anything else is a fault of the program.
    const auto& raster = dynamic_cast<const RasterCanvas&>(source);
    if (from.Width() <= 0 || from.Height() <= 0) return;
    // A copy first, so that a canvas may copy onto itself; pixels from outside the source read black.
    const Rect at = raster.Device(from);
    QImage piece = raster.image_.copy(QRect(at.Left * raster.scale_, at.Top * raster.scale_,
                                            at.Width() * raster.scale_, at.Height() * raster.scale_));
    if (raster.scale_ != scale_) piece = piece.scaled(from.Width() * scale_, from.Height() * scale_);
    const Point to = Device(x, y);
    x = to.X * scale_;
    y = to.Y * scale_;
    Rect area = Intersect(Rect::FromSize(to.X, to.Y, from.Width(), from.Height()), DrawArea());
    area = Rect{area.Left * scale_, area.Top * scale_, area.Right * scale_, area.Bottom * scale_};
    for (int row = area.Top; row < area.Bottom; ++row) {
        const QRgb* in = reinterpret_cast<const QRgb*>(piece.constScanLine(row - y));
        QRgb* out = reinterpret_cast<QRgb*>(image_.scanLine(row));
        // Pixels from outside the source come as 0; the alpha byte of an RGB32 image must stay 0xff.
        std::transform(in + (area.Left - x), in + (area.Right - x), out + area.Left,
                       [](QRgb rgb) { return rgb | 0xff000000u; });
    }
    Changed(Rect::FromSize(to.X, to.Y, from.Width(), from.Height()));
}

}  // namespace platform::qt
