#include "SpectrumFileForm.h"

#include "foundation/TextFile.h"

namespace orvedata {

const LineForm SpectrumHeader{{{FieldKind::Quoted, "name"}, {FieldKind::Real, "magnitude"}}, 1};
const LineForm SpectrumSample{{{FieldKind::Real, "wavelength"}, {FieldKind::Real, "intensity"}}, 2};

std::string NotASpectrum(const std::string& path) {
    foundation::TextReader reader;
    if (reader.Open(path) != foundation::IoSuccess) return {};  // the loader tells that
    std::string text;
    std::size_t number = 0;
    std::size_t samples = 0;
    while (reader.ReadLine(text, std::string::npos)) {
        ++number;
        const std::string at = "line " + std::to_string(number) + ": ";
        if (text.find('\0') != std::string::npos) return at + "not a text file";
        // The last line may be left empty, as editors leave it.
        if (text.empty() && reader.AtEnd()) break;
        const bool header = number == 1 && text.find('\'') != std::string::npos;
        const FormReading reading = ReadForm(text, header ? SpectrumHeader : SpectrumSample);
        if (!reading.Ok()) return at + reading.Problem;
        if (!header) ++samples;
    }
    if (reader.Failed()) return "line " + std::to_string(number + 1) + ": cannot be read";
    if (samples < 2) return "fewer than two samples: a spectrum runs from its first wavelength to its last";
    return {};
}

}  // namespace orvedata
