#include "observatory/StarDistance.h"

#include <cmath>
#include <limits>

#include "foundation/MathHelpers.h"

namespace observatory {

namespace {

long double Distance(long double hours, long double dec, long double decDifference) {
    long double x = 0.0L;
    if (hours != 0.0L) {
        x = fabsl(dec) == 90.0L ? std::numeric_limits<long double>::infinity()
                                : hours * 15.0L / cosl(foundation::DegToRad(dec));
    }
    return sqrtl(x * x + decDifference * decDifference);
}

}  // namespace

long double FieldDistance(long double ra, long double dec, long double fieldRA, long double fieldDec) {
    long double hours = fabsl(ra - fieldRA);
    if (hours > 12.0L) hours = 24.0L - hours;
    return Distance(hours, dec, dec - fieldDec);
}

long double StarDistance(long double ra, long double dec, long double starRA, long double starDec) {
    return Distance(ra - starRA, dec, dec - starDec);
}

bool SkyOrderGreater(long double listRA, long double listDec, long double newRA, long double newDec) {
    return listRA > newRA || (listRA == newRA && listDec > newDec);
}

}  // namespace observatory
