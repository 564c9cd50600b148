#pragma once

namespace observatory {

// Distances in degrees from a telescope position (hours, degrees) to a field centre or a star. The
// right-ascension difference, in degrees, is divided by the cosine of the position's declination.
// At a pole that cosine is 0: any other right ascension is infinitely far and the same one adds
// nothing, so the declinations alone decide.

// The right-ascension difference goes the shorter way across 0 h.
long double FieldDistance(long double ra, long double dec, long double fieldRA, long double fieldDec);

// The plain right-ascension difference: stars of a field never straddle 0 h.
long double StarDistance(long double ra, long double dec, long double starRA, long double starDec);

// The order of the field and star lists: by right ascension, then declination, ascending.
bool SkyOrderGreater(long double listRA, long double listDec, long double newRA, long double newDec);

}  // namespace observatory
