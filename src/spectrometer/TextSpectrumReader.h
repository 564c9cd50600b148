#pragma once

#include <string_view>

#include "spectrometer/MeasuredSpectrum.h"

namespace spectrometer {

// Two columns of text, wavelength and flux (further columns are ignored), separated by blanks,
// tabs, commas or semicolons; with semicolons a comma is the decimal mark. Lines beginning with
// '#', '!', '%' or "//" are comments; other lines that do not begin with two numbers are headers.
// Comments and headers may tell the unit ("nm", "Angstrom"), the medium ("vacuum", "air") and the
// object ("OBJECT = Vega", "Object: Vega", or the exercise's own header line 'Vega' 0.03); without a
// unit, wavelengths below 2000 are taken as nm.
MeasuredSpectrumRead ParseTextSpectrum(std::string_view text);

}  // namespace spectrometer
