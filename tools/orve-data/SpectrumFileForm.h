#pragma once

#include <string>

#include "LineForm.h"

namespace orvedata {

// The lines of a spectrum file: the optional header, then one sample a line.
extern const LineForm SpectrumHeader;
extern const LineForm SpectrumSample;

// Where the file at `path` is not a spectrum file ("line 3: the wavelength ... is not a number"),
// or "not a text file" for one holding NUL bytes; empty when every line is in its form and there
// are two samples at least. The commands that read a spectrum refuse anything else, which the
// program's loader would read as a spectrum somehow.
std::string NotASpectrum(const std::string& path);

}  // namespace orvedata
