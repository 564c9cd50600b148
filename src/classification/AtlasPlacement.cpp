#include "classification/AtlasPlacement.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace classification {

namespace {

constexpr int SearchStep = 10;

bool Inside(const platform::Rect& outer, const platform::Rect& inner) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

long Overlap(const platform::Rect& a, const platform::Rect& b) {
    const long w = std::max(0, std::min(a.Right, b.Right) - std::max(a.Left, b.Left));
    const long h = std::max(0, std::min(a.Bottom, b.Bottom) - std::max(a.Top, b.Top));
    return w * h;
}

}  // namespace

platform::Point AtlasPlace(const platform::Rect& screen, const platform::Rect& ownerFrame,
                           platform::Point ownerClient, platform::Point size) {
    const auto at = [&](int x, int y) { return platform::Rect::FromSize(x, y, size.X, size.Y); };
    for (const platform::Point p : {platform::Point{ownerFrame.Right, ownerFrame.Top},
                                    platform::Point{ownerFrame.Left - size.X, ownerFrame.Top},
                                    platform::Point{ownerFrame.Left, ownerFrame.Bottom}}) {
        if (Inside(screen, at(p.X, p.Y))) return p;
    }
    // No room beside it: over the owner, hiding as little of its controls as can be.
    const platform::Rect controls{ownerClient.X + ClassificationControls.Left,
                                  ownerClient.Y + ClassificationControls.Top,
                                  ownerClient.X + ClassificationControls.Right,
                                  ownerClient.Y + ClassificationControls.Bottom};
    const platform::Point fixed{ownerClient.X + FixedAtlasPlace.X, ownerClient.Y + FixedAtlasPlace.Y};
    const int lastX = std::max(screen.Right - size.X, screen.Left);
    const int lastY = std::max(screen.Bottom - size.Y, screen.Top);
    platform::Point best{screen.Left, screen.Top};
    long bestCover = std::numeric_limits<long>::max();
    long bestDistance = std::numeric_limits<long>::max();
    for (int y = screen.Top;; y = std::min(y + SearchStep, lastY)) {
        for (int x = screen.Left;; x = std::min(x + SearchStep, lastX)) {
            const long cover = Overlap(at(x, y), controls);
            const long distance = std::labs(x - fixed.X) + std::labs(y - fixed.Y);
            if (cover < bestCover || (cover == bestCover && distance < bestDistance)) {
                best = {x, y};
                bestCover = cover;
                bestDistance = distance;
            }
            if (x == lastX) break;
        }
        if (y == lastY) break;
    }
    return best;
}

}  // namespace classification
