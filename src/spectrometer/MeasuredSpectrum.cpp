#include "spectrometer/MeasuredSpectrum.h"

#include <cstdio>

#include "foundation/FileNames.h"
#include "spectrometer/FitsSpectrumReader.h"
#include "spectrometer/TextSpectrumReader.h"

namespace spectrometer {

MeasuredSpectrumRead ReadMeasuredSpectrum(const std::string& path) {
    std::FILE* raw = nullptr;
    const int result = foundation::OpenForReading(path, raw);
    if (result != foundation::IoSuccess) return {std::nullopt, "it cannot be opened (IOResult " + std::to_string(result) + ")"};
    const foundation::FileHandle file(raw);
    std::string contents;
    char buffer[1 << 16];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
        contents.append(buffer, got);
        // CFITSIO reads a FITS file itself, and one compressed with gzip, as archives hand them out.
        if (contents.starts_with("SIMPLE  =") || contents.starts_with("\x1f\x8b")) return ReadFitsSpectrum(path);
    }
    if (std::ferror(file.get())) return {std::nullopt, "it cannot be read to its end"};
    return ParseTextSpectrum(contents);
}

}  // namespace spectrometer
