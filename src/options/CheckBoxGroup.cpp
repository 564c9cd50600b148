/*
 * Moves a group of check boxes to and from a bit mask, both directions using BoxCount so that they
 * agree on which boxes take part.
 */
#include "options/CheckBoxGroup.h"

#include <algorithm>

namespace options {

namespace {

constexpr int MostBoxes = 16;

// Ids 100 to 120 give min(120, 115) - 100 + 1 = 16 boxes; a lastId below firstId gives zero or
// less, and the loops do nothing.
int BoxCount(int firstId, int lastId) { return std::min(lastId, firstId + MostBoxes - 1) - firstId + 1; }

}  // namespace

void SetCheckBoxes(platform::Dialog& dialog, std::uint16_t bits, int firstId, int lastId) {
    for (int i = 0; i < BoxCount(firstId, lastId); ++i) {
        if (((bits >> i) & 1u) != 0) dialog.SetCheck(firstId + i, true);
    }
}

std::uint16_t ReadCheckBoxes(const platform::Dialog& dialog, int firstId, int lastId) {
    std::uint16_t bits = 0;
    for (int i = 0; i < BoxCount(firstId, lastId); ++i) {
        if (dialog.IsChecked(firstId + i)) bits = static_cast<std::uint16_t>(bits | (1u << i));
    }
    return bits;
}

}  // namespace options
