#include "ClassifyCommand.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SpectrumFileForm.h"
#include "SpectrumProblem.h"
#include "options/ExerciseOptions.h"
#include "classification/AtlasFileLine.h"
#include "classification/SpAtlasWindow.h"
#include "classification/SpectrumFit.h"
#include "foundation/FileNames.h"
#include "foundation/NumberText.h"
#include "foundation/TextCase.h"
#include "foundation/TextFile.h"
#include "help/HelpTopicList.h"
#include "spectrometer/Spectrum.h"

namespace orvedata {
namespace {

namespace fs = std::filesystem;

// How many of the best standards are shown for each spectrum.
constexpr std::size_t ShownStandards = 3;

struct Standard {
    std::string Name;
    std::string Atlas;
    spectrometer::Spectrum Spectrum;
};

struct Ranked {
    const Standard* Of;
    classification::SpectrumFit Fit;
};

std::string InDirectory(const std::string& directory, const std::string& name) {
    return (fs::path(directory) / name).string();
}

std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// The standards of one atlas file, as the atlas window loads them: its first 20 lines, the
// standards with a spectrum file. A file that cannot be read is told and left out.
void LoadAtlas(const std::string& directory, const help::HelpTopicEntry& atlas, std::vector<Standard>& standards,
               std::ostream& err) {
    const std::string path = InDirectory(directory, atlas.FileName());
    foundation::TextReader reader;
    if (reader.Open(path) != foundation::IoSuccess) {
        err << "orve-data: cannot read atlas file " << path << "\n";
        return;
    }
    std::string line;
    for (int i = 0; i < classification::MaxStandards && reader.ReadLine(line); ++i) {
        const classification::AtlasFileLine entry = classification::ParseAtlasFileLine(line);
        if (entry.Flag != 0 || entry.FileName.empty()) continue;
        Standard standard{entry.Name, atlas.DisplayName(),
                          spectrometer::LoadSpectrum(InDirectory(directory, entry.FileName))};
        if (!standard.Spectrum.Loaded) {
            err << "orve-data: cannot read standard " << entry.Name << " of " << path << " (IOResult "
                << standard.Spectrum.IOResult << ")\n";
            continue;
        }
        standards.push_back(std::move(standard));
    }
}

// Every standard of the atlases listed, or of the one whose title or file name is `only`; false
// after telling why when there is none to compare with.
bool LoadStandards(const ClassifyCommand& command, std::vector<Standard>& standards, std::ostream& err) {
    app::ExerciseOptions defaults;
    defaults.SetDefaults("", "");
    const std::string listPath = InDirectory(command.Directory, defaults.AtlasFilesList);
    const std::unique_ptr<help::QuotedPairList> list = help::LoadQuotedPairList(listPath);
    if (!list->Loaded) {
        err << "orve-data: cannot read the atlas list " << listPath << " (IOResult " << list->IoResult << ")\n";
        return false;
    }
    bool named = false;
    std::string titles;
    list->Entries.ResetCursor();
    for (const help::HelpTopicEntry* atlas = list->Entries.Next(); atlas != nullptr; atlas = list->Entries.Next()) {
        titles += "\n  " + atlas->DisplayName() + " (" + atlas->FileName() + ")";
        if (command.Atlas && *command.Atlas != atlas->DisplayName() &&
            !foundation::EqualsIgnoringCase(*command.Atlas, atlas->FileName())) {
            continue;
        }
        named = true;
        LoadAtlas(command.Directory, *atlas, standards, err);
    }
    if (!named) {
        err << "orve-data: " << listPath << " lists no atlas " << *command.Atlas << "; it lists:" << titles << "\n";
        return false;
    }
    if (standards.empty()) {
        err << "orve-data: no standard could be read\n";
        return false;
    }
    return true;
}

}  // namespace

int RunClassify(const ClassifyCommand& command, std::ostream& out, std::ostream& err) {
    // The files first: a file that is missing or no spectrum is told as such, not as an atlas
    // list missing beside it.
    int status = 0;
    std::vector<std::pair<std::string, spectrometer::Spectrum>> spectra;
    for (const std::string& file : command.Files) {
        spectrometer::Spectrum spectrum = spectrometer::LoadSpectrum(file);
        if (!spectrum.Loaded) {
            err << UnreadSpectrum(file, spectrum);
            status = 1;
        } else if (const std::string problem = NotASpectrum(file); !problem.empty()) {
            err << "orve-data: " << file << " is not a spectrum file: " << problem << "\n";
            status = 1;
        } else {
            spectra.emplace_back(file, std::move(spectrum));
        }
    }
    if (spectra.empty()) return 1;
    std::vector<Standard> standards;
    if (!LoadStandards(command, standards, err)) return 1;

    std::size_t nameWidth = 0, atlasWidth = 0;
    for (const Standard& s : standards) {
        nameWidth = std::max(nameWidth, s.Name.size());
        atlasWidth = std::max(atlasWidth, s.Atlas.size());
    }
    for (const auto& [file, spectrum] : spectra) {
        std::vector<Ranked> ranking;
        for (const Standard& standard : standards) {
            if (const auto fit = classification::FitStandard(spectrum, standard.Spectrum)) ranking.push_back({&standard, *fit});
        }
        // Stable: of two equal fits the earlier standard in the atlases comes first.
        std::stable_sort(ranking.begin(), ranking.end(),
                         [](const Ranked& a, const Ranked& b) { return a.Fit.RmsPercent < b.Fit.RmsPercent; });
        out << file << (spectrum.Name.empty() ? "" : " '" + spectrum.Name + "'") << "\n";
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
