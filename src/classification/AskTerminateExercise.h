#pragma once

#include <string_view>

#include "spectrometer/Spectrum.h"

namespace classification {

// The classification's answer to a file it cannot read: firstLine, the path and the result code,
// then "Terminate Exercise?". Yes ends the program at once; No returns, and the caller carries on
// without the file.
void AskTerminateExercise(std::string_view firstLine, std::string_view path, int ioResult);

// The same question for a spectrum file that was not read: one that could not be opened, with its
// result code, or one with more data lines than a spectrum holds.
void AskTerminateForSpectrum(std::string_view path, const spectrometer::Spectrum& spectrum);

}  // namespace classification
