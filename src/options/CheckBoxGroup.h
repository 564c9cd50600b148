#pragma once

#include <cstdint>

#include "platform/Dialog.h"

namespace options {

// A run of check boxes with consecutive ids as the bits of one value: box firstId + i is bit i.
// At most sixteen boxes; a lastId beyond firstId + 15 is taken as firstId + 15.

// Checks every box whose bit is set; the others are left as they are.
void SetCheckBoxes(platform::Dialog& dialog, std::uint16_t bits, int firstId, int lastId);
// The bits of the boxes that are checked.
std::uint16_t ReadCheckBoxes(const platform::Dialog& dialog, int firstId, int lastId);

}  // namespace options
