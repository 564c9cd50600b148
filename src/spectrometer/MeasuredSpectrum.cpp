#include "spectrometer/MeasuredSpectrum.h"

#include <cstdint>
#include <cstdio>

#include "foundation/FileNames.h"
#include "spectrometer/FitsSpectrumReader.h"
#include "spectrometer/TextSpectrumReader.h"

namespace spectrometer {
namespace {

constexpr std::string_view GzipMagic = "\x1f\x8b";
// CFITSIO unpacks a gzipped file into memory of the size its trailer gives. Deflate packs at most
// 1032 to 1, and no spectrum needs more than this: a trailer that claims more is refused before
// CFITSIO allocates it.
constexpr std::uint64_t MostPackedRatio = 1032;
constexpr std::uint64_t MostUnpackedBytes = std::uint64_t{512} << 20;
constexpr std::size_t GzipTrailerLength = 8;
constexpr std::size_t ShortestGzip = 18;

std::string GzipProblem(const std::string& packed) {
    if (packed.size() < ShortestGzip) return "it is a gzip file cut short";
    std::uint64_t unpacked = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        unpacked |= std::uint64_t{static_cast<unsigned char>(packed[packed.size() - 4 + i])} << (8 * i);
    }
    if (unpacked > MostPackedRatio * (packed.size() - GzipTrailerLength) || unpacked > MostUnpackedBytes) {
        return "its gzip trailer gives " + std::to_string(unpacked) + " bytes unpacked, more than it can hold";
    }
    return "";
}

}  // namespace

MeasuredSpectrumRead ReadMeasuredSpectrum(const std::string& path) {
    std::FILE* raw = nullptr;
    const int result = foundation::OpenForReading(path, raw);
    if (result != foundation::IoSuccess) {
        return {std::nullopt, "it cannot be opened (IOResult " + std::to_string(result) + ")", result};
    }
    const foundation::FileHandle file(raw);
    std::string contents;
    char buffer[1 << 16];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
        contents.append(buffer, got);
        // CFITSIO reads a FITS file itself.
        if (contents.starts_with("SIMPLE  =")) return ReadFitsSpectrum(path);
    }
    if (std::ferror(file.get())) return {std::nullopt, "it cannot be read to its end"};
    // A gzipped FITS file, as archives hand them out.
    if (contents.starts_with(GzipMagic)) {
        const std::string problem = GzipProblem(contents);
        return problem.empty() ? ReadFitsSpectrum(path) : MeasuredSpectrumRead{std::nullopt, problem, 0};
    }
    return ParseTextSpectrum(contents);
}

}  // namespace spectrometer
