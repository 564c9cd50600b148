#include "spectrometer/Spectrum.h"

#include <cerrno>
#include <cstddef>
#include <string>

#include "foundation/FieldReaders.h"
#include "foundation/FileNames.h"
#include "foundation/FixedText.h"
#include "foundation/TextFile.h"
#include "foundation/NumberText.h"
#include "platform/Host.h"
#include "platform/MessageBox.h"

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

// A sample line as written: a wavelength and an intensity, both numbers, and nothing else.
bool IsSampleLine(std::string line) {
    int count = 0;
    for (std::size_t at = line.find_first_not_of(' '); at != std::string::npos; at = line.find_first_not_of(' ', at)) {
        const std::size_t end = line.find(' ', at);
        const std::string_view token = std::string_view(line).substr(at, end - at);
        if (++count > 2 || !foundation::IsRealText(token)) return false;
        at = end == std::string::npos ? line.size() : end;
    }
    return count == 2;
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
        if (spectrum.FirstUnreadLine == 0 && !IsSampleLine(line)) spectrum.FirstUnreadLine = i + (hasHeader ? 2 : 1);
        spectrum.Values[i] = SecondField(line);
    }
    reader.Close();
    return spectrum;
}

void TellUnreadLine(const std::string& path, const Spectrum& spectrum) {
    if (!spectrum.Loaded || spectrum.FirstUnreadLine == 0) return;
    platform::MessageBox("Line " + std::to_string(spectrum.FirstUnreadLine) + " of the spectrum file " +
                             foundation::ResolveFileName(path) +
                             " is not a wavelength and an intensity.\r\n\r\nIt is read as 0: the spectrum "
                             "is shown as far as its file can be read, and may be wrong from that line on.",
                         "Spectrum File", platform::MbOk | platform::MbIconExclamation);
}

}  // namespace spectrometer
