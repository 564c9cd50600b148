#pragma once

namespace classification {

// Heights beyond this many pixels lie far off any canvas; it is the reach of the 16-bit drawing
// coordinates the exercise was written for.
inline constexpr int FarthestPlotHeight = 32767;

// How many pixels above its baseline a value is drawn at `pixelsPerUnit` pixels per unit, rounded
// to the nearest pixel, halves to even. A value beyond the farthest height is drawn there, so its
// line still leaves the plot the way it should; a value that is not a number lies on the baseline.
int PlotHeight(long double value, long double pixelsPerUnit);

}  // namespace classification
