#include "spectrometer/SpectrumWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/NumberText.h"
#include "foundation/TextFile.h"
#include "spectrometer/Spectrum.h"

namespace spectrometer {

namespace {

std::string SpectrumFileText(std::string_view name, long double magnitude, long double firstWavelength,
                             long double step, std::span<const long double> intensities) {
    std::string text;
    if (!name.empty()) {
        text.append("'").append(name).append("'");
        if (magnitude != NoMagnitude) text.append(" ").append(foundation::RealToText(magnitude, 3));
        text.append(foundation::LineEnd);
    }
    for (std::size_t i = 0; i < intensities.size(); ++i) {
        const long double wavelength = firstWavelength + static_cast<long double>(i) * step;
        text.append(foundation::RealToText(wavelength, 2))
            .append(" ")
            .append(foundation::RealToText(intensities[i], 6))
            .append(foundation::LineEnd);
    }
    return text;
}

}  // namespace

SpectrumFileResult WriteSpectrumFile(std::string_view path, std::string_view name, long double magnitude,
                                     long double firstWavelength, long double step,
                                     std::span<const long double> intensities, bool mayReplace) {
    const std::string text = SpectrumFileText(name, magnitude, firstWavelength, step, intensities);
    return mayReplace ? foundation::ReplaceFileContents(path, text) : foundation::CreateFileContents(path, text);
}

std::vector<long double> NormalisedCounts(const ChannelArray& channels, int count) {
    std::int32_t largest = 0;
    for (const Channel& channel : channels) largest = std::max(largest, channel.Count);
    std::vector<long double> intensities(static_cast<std::size_t>(std::clamp(count, 0, ChannelCount)), 0.0L);
    if (largest > 0) {
        for (std::size_t i = 0; i < intensities.size(); ++i) {
            intensities[i] = static_cast<long double>(channels[i].Count) / static_cast<long double>(largest);
        }
    }
    return intensities;
}

int WriteSpectrum(std::string_view name, long double magnitude, const ChannelArray& channels, std::string_view path,
                  long double dispersion, int count, const SaveTarget& target, bool mayReplace) {
    return WriteSpectrumFile(path, name, magnitude, target.OptionsRef->WavelengthStart, dispersion,
                             NormalisedCounts(channels, count), mayReplace)
        .Result;
}

}  // namespace spectrometer
