#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "foundation/TextFile.h"
#include "spectrometer/Channel.h"
#include "spectrometer/SaveTarget.h"

namespace spectrometer {

// Result: IoSuccess or the code of the failing step; WriteFailed: the file was begun but not written.
using SpectrumFileResult = foundation::SaveResult;

// Writes a spectrum file: the header line when `name` is not empty (its magnitude with 3 decimals
// unless it is NoMagnitude), then one line per intensity: the wavelength with 2 decimals, from
// `firstWavelength` by `step`, and the intensity with 6 decimals. The file is replaced as a whole
// (ReplaceFileContents), so a failure or a kill leaves any earlier contents in place; with
// `mayReplace` false an existing file is left alone and the result is IoFileExists
// (CreateFileContents). Shows nothing: the caller reports failures.
SpectrumFileResult WriteSpectrumFile(std::string_view path, std::string_view name, long double magnitude,
                                     long double firstWavelength, long double step,
                                     std::span<const long double> intensities, bool mayReplace = true);

// The counts of the first `count` channels (never more than there are) scaled to 1.0 at the largest
// count of all channels, as a saved reading stores them; all 0.0 when nothing was counted.
std::vector<long double> NormalisedCounts(const ChannelArray& channels, int count);

// Saves the first `count` channels of a reading, their counts normalised as above, from the
// options' WavelengthStart by `dispersion`. Returns the result code of the save, IoSuccess when the
// file was written whole; a failure at any step (a full disk too) leaves any earlier file as it was.
int WriteSpectrum(std::string_view name, long double magnitude, const ChannelArray& channels, std::string_view path,
                  long double dispersion, int count, const SaveTarget& target, bool mayReplace = true);

}  // namespace spectrometer
