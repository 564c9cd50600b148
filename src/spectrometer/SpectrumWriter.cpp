#include "spectrometer/SpectrumWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/NumberText.h"
#include "foundation/TextFile.h"
#include "platform/Host.h"
#include "spectrometer/Spectrum.h"

namespace spectrometer {

namespace {

constexpr std::string_view LineEnd = "\r\n";

std::string SpectrumFileText(std::string_view name, long double magnitude, long double firstWavelength,
                             long double step, std::span<const long double> intensities) {
    std::string text;
    if (!name.empty()) {
        text.append("'").append(name).append("'");
        if (magnitude != NoMagnitude) text.append(" ").append(foundation::RealToText(magnitude, 3));
        text.append(LineEnd);
    }
    for (std::size_t i = 0; i < intensities.size(); ++i) {
        const long double wavelength = firstWavelength + static_cast<long double>(i) * step;
        text.append(foundation::RealToText(wavelength, 2))
            .append(" ")
            .append(foundation::RealToText(intensities[i], 6))
            .append(LineEnd);
    }
    return text;
}

// The create step of the rewrite. Opening to append makes a missing file and leaves an existing
// one untouched until the new text replaces it whole; what fails here is a file that cannot be
// created at all, told apart from a write that fails later.
int CreateResult(std::string_view path) {
    if (path.empty()) return foundation::IoNoName;
    const std::string resolved = foundation::ResolveFileName(path);
    errno = 0;
    const foundation::FileHandle file(std::fopen(resolved.c_str(), "ab"));
    return file ? foundation::IoSuccess : foundation::IoResultForPath(errno, resolved);
}

}  // namespace

SpectrumFileResult WriteSpectrumFile(std::string_view path, std::string_view name, long double magnitude,
                                     long double firstWavelength, long double step,
                                     std::span<const long double> intensities) {
    const int created = CreateResult(path);
    if (created != foundation::IoSuccess) return {created, false};
    const int written = foundation::ReplaceFileContents(
        path, SpectrumFileText(name, magnitude, firstWavelength, step, intensities));
    return {written, written != foundation::IoSuccess};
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
                  long double dispersion, int count, const SaveTarget& target) {
    const SpectrumFileResult result = WriteSpectrumFile(path, name, magnitude, target.OptionsRef->WavelengthStart,
                                                        dispersion, NormalisedCounts(channels, count));
    if (result.WriteFailed) platform::IoErrorExit(std::string(path), result.Result);
    return result.Result;
}

}  // namespace spectrometer
