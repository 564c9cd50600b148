#include "ImportCommand.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "classification/AtlasStandards.h"
#include "classification/SpectrumImport.h"
#include "foundation/TextCase.h"
#include "options/ExerciseOptions.h"
#include "spectrometer/SpectrumWriter.h"

namespace orvedata {
namespace {

namespace fs = std::filesystem;

// A file name of the exercise keeps 12 characters: 8 and ".CSP".
constexpr std::size_t StemLength = 8;
constexpr std::size_t PrefixLength = 5;

}  // namespace

std::vector<std::string> ImportedFileNames(const std::vector<std::string>& sources, const std::string& prefix) {
    const std::string head = prefix.substr(0, PrefixLength);
    std::vector<std::string> names;
    for (const std::string& source : sources) {
        std::string letters;
        for (const char c : fs::path(source).stem().string()) {
            if (std::isalnum(static_cast<unsigned char>(c))) letters += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        if (letters.empty()) letters = "SPECTRUM";
        const std::string base = (head + letters).substr(0, StemLength);
        auto taken = [&names](const std::string& stem) {
            return std::any_of(names.begin(), names.end(),
                               [&stem](const std::string& n) { return foundation::EqualsIgnoringCase(n, stem + ".CSP"); });
        };
        std::string stem = base;
        for (int number = 2; taken(stem); ++number) {
            const std::string digits = std::to_string(number);
            stem = base.substr(0, std::min(base.size(), StemLength - digits.size())) + digits;
        }
        names.push_back(stem + ".CSP");
    }
    return names;
}

int RunImport(const ImportCommand& command, std::ostream& out, std::ostream& err) {
    app::ExerciseOptions defaults;
    defaults.SetDefaults("", "");
    const classification::AtlasStandards atlases =
        classification::LoadAtlasStandards(command.Directory, defaults.AtlasFilesList);
    if (!atlases.Usable) {
        err << "orve-data: " << atlases.Problems.back()
            << "; the spectra are imported without measuring their radial velocity\n";
    }
    const std::vector<classification::ReferenceStandard> references = atlases.References();
    const std::vector<std::string> names = ImportedFileNames(command.Files, command.Prefix);
    int status = 0;
    for (std::size_t i = 0; i < command.Files.size(); ++i) {
        const std::string& file = command.Files[i];
        const classification::ImportedSpectrum imported =
            classification::ImportSpectrumFile(file, classification::SamplingOf(defaults), references);
        if (!imported.Spectrum) {
            err << "orve-data: cannot import " << file << ": " << imported.Problem << "\n";
            status = 1;
            continue;
        }
        const spectrometer::Spectrum& s = *imported.Spectrum;
        const std::string path = (fs::path(command.Directory) / names[i]).string();
        const spectrometer::SpectrumFileResult written = spectrometer::WriteSpectrumFile(
            path, s.Name, spectrometer::NoMagnitude, s.X0, s.Step, s.Values);
        if (!written.Saved()) {
            err << "orve-data: cannot write " << path << " (IOResult " << written.Result << ")\n";
            status = 1;
            continue;
        }
        out << "Wrote " << path << " from " << file << "\n  " << classification::ImportSummary(imported, "\n  ") << "\n";
    }
    return status;
}

}  // namespace orvedata
