#pragma once

#include <ostream>

#include "Arguments.h"

namespace orvedata {

// Draws the classification window's plots of a spectrum and its standards, or writes the samples
// behind them, to the file named; its extension chooses the format. Returns 1 when a spectrum
// cannot be read, the extension is not one of the formats or the file cannot be written, else 0.
int RunPlot(const PlotCommand& command, std::ostream& out, std::ostream& err);

}  // namespace orvedata
