#pragma once

#include <cstdint>
#include <vector>

#include "platform/Geometry.h"

namespace platform {

// What a canvas changed since the screen last showed it, as a few rectangles: the screen copies
// only these. A change next to one already noted widens it (a plot's points become one band);
// one far from the others gets a rectangle of its own, so that a text line below a plot does not
// take the empty space between them along. Never more than MaxRects; when a new one would be one
// too many, the two whose joining wastes least are joined.
class DirtyArea {
public:
    static constexpr std::size_t MaxRects = 4;
    // Joining two rectangles may take in this many pixels that neither covered.
    static constexpr std::int64_t MergeSlack = 2048;

    // Empty rectangles are ignored.
    void Add(const Rect& rect);
    bool Empty() const { return rects_.empty(); }
    const std::vector<Rect>& Rects() const { return rects_; }
    // Pixels covered (the rectangles never overlap much: they are joined when they do).
    std::int64_t Area() const;
    // The rectangles, leaving the area empty.
    std::vector<Rect> Take();

private:
    void JoinWhileCheap();

    std::vector<Rect> rects_;
};

}  // namespace platform
