#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace foundation {

// Passed as `decimals` to RealToText: as many decimals as an extended real holds, trailing zeros dropped.
inline constexpr int AllDecimals = 255;

// Decimal digits, "-" before negative values, no padding.
std::string IntToText(std::int32_t n);

// Optional sign and decimal digits, the whole text, in 32-bit range; anything else gives 0.
std::int32_t TextToInt(std::string_view text);

// Value of a real text after the tolerant normalisation (".5", "-.5", "5."); 0.0 when empty or invalid.
long double TextToReal(std::string_view text);

// Fixed-point text with `decimals` decimals (0 .. 254), or AllDecimals; never a sign before a shown zero.
std::string RealToText(long double x, int decimals);
// RealToText right-aligned in at least `width` characters; a longer text is not cut.
std::string RealToText(long double x, int width, int decimals);

// Scientific notation as the program's error reports write it: a blank or "-", one digit, the point,
// decimals, "E", the exponent's sign and four digits; as many decimals as fit in `width`, at least one
// ("1.5E-0004" with width 8 gives " 1.5E-0004").
std::string RealToScientific(long double x, int width);

// True for the empty text and for texts TextToInt accepts.
bool IsIntegerText(std::string_view text);

// True for the empty text and for texts TextToReal accepts.
bool IsRealText(std::string_view text);

// Removes `ch` by `mode` (case ignored): 'L' leading, 'R' trailing, 'B' both ends, 'A' everywhere;
// any other mode returns the text unchanged.
std::string TrimChar(std::string_view text, char mode, char ch);

}  // namespace foundation
