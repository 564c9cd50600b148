#pragma once

#include <string>

namespace classification {

// Fixed-point text with `decimals` decimals, right-aligned in at least `width` characters
// (0.2 with width 4 and 2 decimals is "0.20", 3.5 with width 6 and 3 decimals " 3.500").
std::string FormatFixed(long double x, int width, int decimals);

}  // namespace classification
