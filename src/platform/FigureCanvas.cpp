#include "platform/FigureCanvas.h"

#include <algorithm>
#include <map>
#include <utility>

namespace platform {

namespace {

Rect Normalised(int left, int top, int right, int bottom) {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    return Rect{left, top, right, bottom};
}

}  // namespace

FigureCanvas::FigureCanvas(std::unique_ptr<Canvas> raster) : raster_(std::move(raster)) {}

Rect FigureCanvas::Device(const Rect& r) const {
    return Rect{r.Left + origin_.X, r.Top + origin_.Y, r.Right + origin_.X, r.Bottom + origin_.Y};
}

FigureItem& FigureCanvas::Add(FigureItem::Kind kind) {
    FigureItem& item = items_.emplace_back();
    item.What = kind;
    item.Clip = clip_;
    return item;
}

bool FigureCanvas::Visible(const Rect& area) const {
    Rect shown{0, 0, Width(), Height()};
    if (clip_) {
        shown = Rect{std::max(shown.Left, clip_->Left), std::max(shown.Top, clip_->Top),
                     std::min(shown.Right, clip_->Right), std::min(shown.Bottom, clip_->Bottom)};
    }
    return area.Left < shown.Right && area.Right > shown.Left && area.Top < shown.Bottom && area.Bottom > shown.Top;
}

void FigureCanvas::AddFill(const Rect& area, Color colour) {
    if (area.Width() <= 0 || area.Height() <= 0 || !Visible(area)) return;
    // A row of pixels set one by one becomes one box.
    if (!items_.empty()) {
        FigureItem& last = items_.back();
        if (last.What == FigureItem::Kind::Fill && last.Clip == clip_ && last.Inside.Colour == colour &&
            last.Area.Top == area.Top && last.Area.Bottom == area.Bottom && last.Area.Right == area.Left) {
            last.Area.Right = area.Right;
            return;
        }
    }
    Add(FigureItem::Kind::Fill).Area = area;
    items_.back().Inside = Brush{false, colour};
}

Pen FigureCanvas::SelectPen(const Pen& pen) {
    raster_->SelectPen(pen);
    return std::exchange(pen_, pen);
}

Brush FigureCanvas::SelectBrush(const Brush& brush) {
    raster_->SelectBrush(brush);
    return std::exchange(brush_, brush);
}

Font FigureCanvas::SelectFont(Font font) {
    raster_->SelectFont(font);
    return std::exchange(font_, font);
}

Color FigureCanvas::SetTextColor(Color colour) {
    raster_->SetTextColor(colour);
    return std::exchange(textColour_, colour);
}

Color FigureCanvas::SetBackgroundColor(Color colour) {
    raster_->SetBackgroundColor(colour);
    return std::exchange(backgroundColour_, colour);
}

BackgroundMode FigureCanvas::SetBackgroundMode(BackgroundMode mode) {
    raster_->SetBackgroundMode(mode);
    return std::exchange(backgroundMode_, mode);
}

void FigureCanvas::MoveTo(int x, int y) {
    raster_->MoveTo(x, y);
    current_ = Point{x, y};
}

void FigureCanvas::LineTo(int x, int y) {
    raster_->LineTo(x, y);
    const Point from = Device(current_.X, current_.Y);
    const Point to = Device(x, y);
    current_ = Point{x, y};
    if (pen_.Style == PenStyle::Null) return;
    // A line that goes on from the end of the last one, in the same pen, is one path with it: a
    // trace is one path of 500 points.
    if (!items_.empty()) {
        FigureItem& last = items_.back();
        if (last.What == FigureItem::Kind::Path && last.Clip == clip_ && last.Outline.Style == pen_.Style &&
            last.Outline.Width == pen_.Width && last.Outline.Colour == pen_.Colour && last.Points.back() == from) {
            last.Points.push_back(to);
            return;
        }
    }
    FigureItem& item = Add(FigureItem::Kind::Path);
    item.Outline = pen_;
    item.Points = {from, to};
}

void FigureCanvas::Rectangle(int left, int top, int right, int bottom) {
    raster_->Rectangle(left, top, right, bottom);
    const Rect box = Device(Normalised(left, top, right, bottom));
    if (box.Width() == 0 || box.Height() == 0 || !Visible(box)) return;
    FigureItem& item = Add(FigureItem::Kind::Box);
    item.Area = box;
    item.Outline = pen_;
    item.Inside = brush_;
}

void FigureCanvas::Ellipse(int left, int top, int right, int bottom) {
    raster_->Ellipse(left, top, right, bottom);
    const Rect box = Device(Normalised(left, top, right, bottom));
    if (box.Width() == 0 || box.Height() == 0 || !Visible(box)) return;
    FigureItem& item = Add(FigureItem::Kind::Oval);
    item.Area = box;
    item.Outline = pen_;
    item.Inside = brush_;
}

void FigureCanvas::FillRect(const Rect& rect, const Brush& brush) {
    raster_->FillRect(rect, brush);
    if (!brush.Hollow) AddFill(Device(rect), brush.Colour);
}

void FigureCanvas::SetPixel(int x, int y, Color colour) {
    raster_->SetPixel(x, y, colour);
    const Point at = Device(x, y);
    AddFill(Rect::FromSize(at.X, at.Y, 1, 1), colour);
}

void FigureCanvas::TextOut(int x, int y, std::string_view text) {
    raster_->TextOut(x, y, text);
    const Point at = Device(x, y);
    const Rect cell = Rect::FromSize(at.X, at.Y, raster_->TextWidth(text), raster_->TextHeight());
    // What the figure cannot show is left out, so that the files hold no text that is not seen.
    if (!Visible(cell)) return;
    FigureItem& item = Add(FigureItem::Kind::Text);
    item.Area = cell;
    item.Text = std::string(text);
    item.TextFont = font_;
    item.TextColour = textColour_;
    item.OpaqueText = backgroundMode_ == BackgroundMode::Opaque;
    item.BackgroundColour = backgroundColour_;
}

Point FigureCanvas::SetOrigin(Point origin) {
    raster_->SetOrigin(origin);
    return std::exchange(origin_, origin);
}

void FigureCanvas::SetClip(const Rect& rect) {
    raster_->SetClip(rect);
    if (rect.Width() <= 0 || rect.Height() <= 0) {
        clip_.reset();
    } else {
        clip_ = Device(rect);
    }
}

void FigureCanvas::ClearClip() {
    raster_->ClearClip();
    clip_.reset();
}

void FigureCanvas::CopyFrom(const Canvas& source, const Rect& from, int x, int y) {
    if (from.Width() <= 0 || from.Height() <= 0) return;
    // The pixels as they are before the copy, for a canvas may copy onto itself.
    std::vector<Color> pixels;
    pixels.reserve(static_cast<std::size_t>(from.Width()) * static_cast<std::size_t>(from.Height()));
    for (int row = from.Top; row < from.Bottom; ++row) {
        for (int column = from.Left; column < from.Right; ++column) pixels.push_back(source.GetPixel(column, row));
    }
    const auto* figure = dynamic_cast<const FigureCanvas*>(&source);
    raster_->CopyFrom(figure != nullptr ? *figure->raster_ : source, from, x, y);

    // Runs of one colour in a row, stacked into one box where the rows below repeat them, as the
    // rows of a photo strip do.
    const Point to = Device(x, y);
    struct Open {
        Rect Area;
        Color Colour;
    };
    std::map<std::pair<int, int>, Open> open;  // by first and last column of the run
    std::vector<Open> done;
    const auto close = [&](auto it) {
        done.push_back(it->second);
        return open.erase(it);
    };
    for (int row = 0; row < from.Height(); ++row) {
        std::map<std::pair<int, int>, Open> next;
        for (int column = 0; column < from.Width();) {
            const Color colour = pixels[static_cast<std::size_t>(row * from.Width() + column)];
            int end = column + 1;
            while (end < from.Width() && pixels[static_cast<std::size_t>(row * from.Width() + end)] == colour) ++end;
            const std::pair<int, int> key{column, end};
            auto it = open.find(key);
            if (it != open.end() && it->second.Colour == colour) {
                Open grown = it->second;
                grown.Area.Bottom = to.Y + row + 1;
                open.erase(it);
                next.emplace(key, grown);
            } else {
                next.emplace(key, Open{Rect{to.X + column, to.Y + row, to.X + end, to.Y + row + 1}, colour});
            }
            column = end;
        }
        for (auto it = open.begin(); it != open.end();) it = close(it);
        open = std::move(next);
    }
    for (auto it = open.begin(); it != open.end();) it = close(it);
    // Boxes of one copy do not overlap, so their order does not matter.
    for (const Open& box : done) AddFill(box.Area, box.Colour);
}

}  // namespace platform
