#include "SpectrumProblem.h"

namespace orvedata {

std::string WhyUnread(const spectrometer::Spectrum& spectrum) {
    if (spectrum.TooLong) return "more than " + std::to_string(spectrometer::MaxSpectrumLines) + " data lines";
    return "IOResult " + std::to_string(spectrum.IOResult);
}

std::string UnreadSpectrum(const std::string& path, const spectrometer::Spectrum& spectrum) {
    return "orve-data: cannot read spectrum file " + path + " (" + WhyUnread(spectrum) + ")\n";
}

}  // namespace orvedata
