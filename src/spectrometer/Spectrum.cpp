#include "spectrometer/Spectrum.h"

#include <cerrno>
#include <cstddef>
#include <string>

#include "foundation/FieldReaders.h"
#include "foundation/FileNames.h"
#include "foundation/FixedText.h"
#include "foundation/TextFile.h"
#include "platform/Host.h"

namespace spectrometer {

namespace {

constexpr std::size_t SpectrumNameLength = 15;

// Once the file is open, a failing read ends the program.
bool ReadLineOrExit(foundation::TextReader& reader, std::string& line) {
    errno = 0;
    if (reader.ReadLine(line)) return true;
    if (reader.Failed()) platform::IoErrorExit(reader.Path(), foundation::LastIoResult());
    return false;
}

long double FirstField(std::string_view line) {
    int next = 0;
    return foundation::TakeRealField(line, next);
}

// A line with the wavelength alone has no intensity: 0.0, as for an invalid one.
long double SecondField(std::string line) {
    foundation::NextReal(line);
    return foundation::NextReal(line);
}

}  // namespace

Spectrum LoadSpectrum(std::string_view path) {
    Spectrum spectrum;
    foundation::TextReader reader;
    // An empty path opens nothing and reports IoNoName.
    spectrum.IOResult = static_cast<std::int16_t>(reader.Open(path));
    spectrum.Loaded = spectrum.IOResult == foundation::IoSuccess;
    if (!spectrum.Loaded) return spectrum;

    std::string line;
    ReadLineOrExit(reader, line);
    const bool hasHeader = line.find('\'') != std::string::npos;
    if (hasHeader) {
        int next = 0;
        spectrum.Name = foundation::CutText(foundation::TakeQuoted(line, next), SpectrumNameLength);
        foundation::RemoveUpTo(line, next);
        spectrum.Magnitude = foundation::TakeRealField(line, next);
        ReadLineOrExit(reader, line);
    }
    const long double x0 = FirstField(line);

    // Only the first and the last wavelength count: the samples are taken as evenly spaced.
    std::size_t n = 0;
    long double x1 = x0;
    while (ReadLineOrExit(reader, line)) {
        if (++n == MaxSpectrumLines) {
            // More intervals than the table can number: refused rather than wrapped round.
            Spectrum refused;
            refused.TooLong = true;
            return refused;
        }
        x1 = FirstField(line);
    }
    spectrum.Init(x0, x1, static_cast<std::uint16_t>(n));

    reader.Rewind();
    if (hasHeader) ReadLineOrExit(reader, line);
    for (std::size_t i = 0; i <= n && !reader.AtEnd(); ++i) {
        if (!ReadLineOrExit(reader, line)) break;
        spectrum.Values[i] = SecondField(line);
    }
    reader.Close();
    return spectrum;
}

}  // namespace spectrometer
