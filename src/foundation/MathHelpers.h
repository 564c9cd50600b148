#pragma once

#include <cstdint>
#include <vector>

namespace foundation {

// base^exponent by way of the logarithm: 1.0 for 0^0, 0.0 for 0^x, and the sign of a negative base is
// lost (Power(-2, 3) is 8).
long double Power(long double base, long double exponent);

// 1 for x >= 0, else -1.
std::int16_t Sign(long double x);

long double DegToRad(long double x);
long double RadToDeg(long double x);

// The middle value, or the mean of the two middle ones for an even count; 0.0 for none.
long double Median(std::vector<long double> values);

}  // namespace foundation
