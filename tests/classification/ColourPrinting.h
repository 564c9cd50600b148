#pragma once

#include <ostream>

#include "platform/Geometry.h"

namespace platform {

// Colours in failure messages as RGB triples.
inline void PrintTo(const Color& c, std::ostream* out) {
    *out << "RGB(" << int{c.Red} << ", " << int{c.Green} << ", " << int{c.Blue} << ")";
}

}  // namespace platform
