#include "classification/PlotHeight.h"

#include <algorithm>
#include <cmath>

namespace classification {

int PlotHeight(long double value, long double pixelsPerUnit) {
    const long double height = value * pixelsPerUnit;
    if (std::isnan(height)) return 0;
    const long double farthest = FarthestPlotHeight;
    return static_cast<int>(std::lrint(std::clamp(height, -farthest, farthest)));
}

}  // namespace classification
