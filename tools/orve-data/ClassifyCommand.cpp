#include "ClassifyCommand.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "SpectrumProblem.h"
#include "classification/AtlasStandards.h"
#include "classification/SpectrumFit.h"
#include "classification/SpectrumImport.h"
#include "foundation/NumberText.h"
#include "options/ExerciseOptions.h"
#include "spectrometer/Spectrum.h"

namespace orvedata {
namespace {

// How many of the best standards are shown for each spectrum.
constexpr std::size_t ShownStandards = 3;

struct Ranked {
    const classification::AtlasStandard* Of;
    classification::SpectrumFit Fit;
};

std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

int RunClassify(const ClassifyCommand& command, std::ostream& out, std::ostream& err) {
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
    int status = 0;
    for (const std::string& file : command.Files) {
        spectrometer::Spectrum spectrum;
        std::string imported;
        if (classification::IsExerciseSpectrumFile(file)) {
            spectrum = spectrometer::LoadSpectrum(file);
            if (!spectrum.Loaded) {
                err << UnreadSpectrum(file, spectrum);
                status = 1;
                continue;
            }
        } else {
            classification::ImportedSpectrum result =
                classification::ImportSpectrumFile(file, classification::SamplingOf(defaults), references);
            if (!result.Spectrum) {
                err << "orve-data: cannot import " << file << ": " << result.Problem << "\n";
                status = 1;
                continue;
            }
            imported = "  " + classification::ImportSummary(result, "\n  ") + "\n";
            spectrum = std::move(*result.Spectrum);
        }
        std::vector<Ranked> ranking;
        for (const classification::AtlasStandard& standard : atlases.Standards) {
            if (const auto fit = classification::FitStandard(spectrum, standard.Spectrum)) ranking.push_back({&standard, *fit});
        }
        // Stable: of two equal fits the earlier standard in the atlases comes first.
        std::stable_sort(ranking.begin(), ranking.end(),
                         [](const Ranked& a, const Ranked& b) { return a.Fit.RmsPercent < b.Fit.RmsPercent; });
        out << file << (spectrum.Name.empty() ? "" : " '" + spectrum.Name + "'") << "\n" << imported;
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
