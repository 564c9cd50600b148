#pragma once

#include <ostream>

#include "Arguments.h"

namespace orvedata {

// Fits each spectrum file with every standard of the atlases of the exercise directory (or of the
// one atlas asked for) and writes the best standards with the quality of their fit. Returns 1 when
// a spectrum or the atlas list could not be read or the atlas asked for is not listed, else 0.
int RunClassify(const ClassifyCommand& command, std::ostream& out, std::ostream& err);

}  // namespace orvedata
