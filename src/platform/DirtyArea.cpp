#include "platform/DirtyArea.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace platform {

namespace {

std::int64_t AreaOf(const Rect& r) { return std::int64_t{r.Width()} * r.Height(); }

Rect Bounding(const Rect& a, const Rect& b) {
    return Rect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                std::max(a.Bottom, b.Bottom)};
}

std::int64_t Overlap(const Rect& a, const Rect& b) {
    const std::int64_t w = std::min(a.Right, b.Right) - std::max(a.Left, b.Left);
    const std::int64_t h = std::min(a.Bottom, b.Bottom) - std::max(a.Top, b.Top);
    return w > 0 && h > 0 ? w * h : 0;
}

// Pixels the bounding rectangle of both covers that neither does.
std::int64_t Waste(const Rect& a, const Rect& b) {
    return AreaOf(Bounding(a, b)) - AreaOf(a) - AreaOf(b) + Overlap(a, b);
}

bool Within(const Rect& inner, const Rect& outer) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

}  // namespace

void DirtyArea::Add(const Rect& rect) {
    if (rect.Width() <= 0 || rect.Height() <= 0) return;
    // Most changes fall where the last ones did: a point of a plot inside its band.
    for (const Rect& r : rects_) {
        if (Within(rect, r)) return;
    }
    rects_.push_back(rect);
    JoinWhileCheap();
}

void DirtyArea::JoinWhileCheap() {
    for (;;) {
        std::int64_t least = std::numeric_limits<std::int64_t>::max();
        std::pair<std::size_t, std::size_t> pair{0, 0};
        for (std::size_t i = 0; i < rects_.size(); ++i) {
            for (std::size_t j = i + 1; j < rects_.size(); ++j) {
                const std::int64_t waste = Waste(rects_[i], rects_[j]);
                if (waste < least) {
                    least = waste;
                    pair = {i, j};
                }
            }
        }
        if (rects_.size() < 2 || (least > MergeSlack && rects_.size() <= MaxRects)) return;
        rects_[pair.first] = Bounding(rects_[pair.first], rects_[pair.second]);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(pair.second));
    }
}

std::int64_t DirtyArea::Area() const {
    std::int64_t area = 0;
    for (const Rect& r : rects_) area += AreaOf(r);
    return area;
}

std::vector<Rect> DirtyArea::Take() { return std::exchange(rects_, {}); }

}  // namespace platform
