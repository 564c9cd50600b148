#pragma once

#include <cstdint>

namespace observatory {

// Maps right ascension (hours) and declination (degrees) to pixels of the sky view's field image
// and back. The field's box of RASpan x DecSpan lies at Left, Top with Width x Height pixels;
// right ascension grows to the left (east left) and declination upwards.
struct Projection {
    long double RA0 = 0.0L;
    long double RASpan = 0.0L;
    long double Dec0 = 0.0L;
    long double DecSpan = 0.0L;
    std::int16_t Left = 0;
    std::int16_t Top = 0;
    std::int16_t Width = 0;
    std::int16_t Height = 0;

    long double X(long double ra) const { return (1.0L - (ra - RA0) / RASpan) * Width + Left; }
    long double Y(long double dec) const { return (1.0L - (dec - Dec0) / DecSpan) * Height + Top; }
    long double RA(long double x) const { return (1.0L - (x - Left) / Width) * RASpan + RA0; }
    long double Dec(long double y) const { return (1.0L - (y - Top) / Height) * DecSpan + Dec0; }
};

}  // namespace observatory
