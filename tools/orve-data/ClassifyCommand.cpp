#include "ClassifyCommand.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SpectrumFileForm.h"
#include "SpectrumProblem.h"
#include "classification/AtlasStandards.h"
#include "classification/SpectrumFit.h"
#include "classification/SpectrumImport.h"
#include "foundation/NumberText.h"
#include "options/ExerciseOptions.h"
#include "spectrometer/MeasuredSpectrum.h"
#include "spectrometer/Spectrum.h"

namespace orvedata {
namespace {

// How many of the best standards are shown for each spectrum.
constexpr std::size_t ShownStandards = 3;

struct Ranked {
    const classification::AtlasStandard* Of;
    classification::SpectrumFit Fit;
};

// A file to classify: an exercise spectrum, or one of another program to import first.
struct Input {
    std::string File;
    spectrometer::Spectrum Spectrum;
    std::optional<spectrometer::MeasuredSpectrum> Foreign;
};

std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

int RunClassify(const ClassifyCommand& command, std::ostream& out, std::ostream& err) {
    // The files first: a file that is missing or no spectrum is told as such, not as an atlas
    // list missing beside it.
    int status = 0;
    std::vector<Input> inputs;
    for (const std::string& file : command.Files) {
        if (!classification::IsExerciseSpectrumFile(file)) {
            spectrometer::MeasuredSpectrumRead read = spectrometer::ReadMeasuredSpectrum(file);
            if (read.IoResult != 0) {
                err << "orve-data: cannot read spectrum file " << file << " (IOResult " << read.IoResult << ")\n";
                status = 1;
            } else if (!read.Spectrum) {
                // Neither the exercise's spectrum format nor another program's.
                const std::string form = NotASpectrum(file);
                err << "orve-data: " << file << " is not a spectrum file: "
                    << (form.empty() ? read.Problem : form + "; nor one of another program: " + read.Problem) << "\n";
                status = 1;
            } else {
                inputs.push_back({file, {}, std::move(read.Spectrum)});
            }
            continue;
        }
        spectrometer::Spectrum spectrum = spectrometer::LoadSpectrum(file);
        if (!spectrum.Loaded) {
            err << UnreadSpectrum(file, spectrum);
            status = 1;
        } else if (const std::string problem = NotASpectrum(file); !problem.empty()) {
            err << "orve-data: " << file << " is not a spectrum file: " << problem << "\n";
            status = 1;
        } else {
            inputs.push_back({file, std::move(spectrum), std::nullopt});
        }
    }
    if (inputs.empty()) return 1;

    app::ExerciseOptions defaults;
    defaults.SetDefaults("", "");
    const classification::AtlasStandards atlases =
        classification::LoadAtlasStandards(command.Directory, defaults.AtlasFilesList, command.Atlas);
    for (const std::string& problem : atlases.Problems) err << "orve-data: " << problem << "\n";
    if (!atlases.Usable) return 1;
    const std::vector<classification::ReferenceStandard> references = atlases.References();

    std::size_t nameWidth = 0, atlasWidth = 0;
    for (const classification::AtlasStandard& s : atlases.Standards) {
        nameWidth = std::max(nameWidth, s.Name.size());
        atlasWidth = std::max(atlasWidth, s.Atlas.size());
    }
    for (Input& input : inputs) {
        std::string imported;
        if (input.Foreign) {
            classification::ImportedSpectrum result = classification::ImportSpectrum(
                *input.Foreign, std::filesystem::path(input.File).stem().string(), classification::SamplingOf(defaults),
                references);
            if (!result.Spectrum) {
                err << "orve-data: cannot import " << input.File << ": " << result.Problem << "\n";
                status = 1;
                continue;
            }
            imported = "  " + classification::ImportSummary(result, "\n  ") + "\n";
            input.Spectrum = std::move(*result.Spectrum);
        }
        const spectrometer::Spectrum& spectrum = input.Spectrum;
        std::vector<Ranked> ranking;
        for (const classification::AtlasStandard& standard : atlases.Standards) {
            if (const auto fit = classification::FitStandard(spectrum, standard.Spectrum)) ranking.push_back({&standard, *fit});
        }
        // Stable: of two equal fits the earlier standard in the atlases comes first.
        std::stable_sort(ranking.begin(), ranking.end(),
                         [](const Ranked& a, const Ranked& b) { return a.Fit.RmsPercent < b.Fit.RmsPercent; });
        out << input.File << (spectrum.Name.empty() ? "" : " '" + spectrum.Name + "'") << "\n" << imported;
        if (ranking.empty()) out << "  no standard fits it: none covers its wavelengths, or it holds no light there\n";
        for (std::size_t i = 0; i < std::min(ranking.size(), ShownStandards); ++i) {
            const Ranked& r = ranking[i];
            out << "  " << (i + 1) << "  " << Padded(r.Of->Name, nameWidth) << "  " << Padded(r.Of->Atlas, atlasWidth)
                << "  rms " << foundation::RealToText(r.Fit.RmsPercent, 2) << " %\n";
        }
    }
    return status;
}

}  // namespace orvedata
