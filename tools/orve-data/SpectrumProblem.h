#pragma once

#include <string>

#include "spectrometer/Spectrum.h"

namespace orvedata {

// The complaint about a spectrum file that did not load: why, as the program would refuse it.
std::string UnreadSpectrum(const std::string& path, const spectrometer::Spectrum& spectrum);

// Why a spectrum file did not load: its line count past the limit, or the result of opening it.
std::string WhyUnread(const spectrometer::Spectrum& spectrum);

}  // namespace orvedata
