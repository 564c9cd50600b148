#pragma once

#include "platform/Geometry.h"

namespace classification {

// The classification window's buttons, captions and lamp, in its client coordinates: what the atlas
// window must not hide.
inline constexpr platform::Rect ClassificationControls{535, 20, 633, 345};
// Where the atlas window's list stands over its owner on a screen of 640 x 480, the owner's client
// area at the screen's corner.
inline constexpr platform::Point FixedAtlasPlace{360, 80};

// The top left of the atlas window's frame of `size`: beside its owner's frame where the screen has
// room (right, then left, then below); else where it covers the least of the owner's controls, the
// nearest such place to the fixed one.
platform::Point AtlasPlace(const platform::Rect& screen, const platform::Rect& ownerFrame,
                           platform::Point ownerClient, platform::Point size);

}  // namespace classification
