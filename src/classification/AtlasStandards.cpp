#include "classification/AtlasStandards.h"

#include <filesystem>
#include <memory>

#include "classification/AtlasFileLine.h"
#include "classification/SpAtlasWindow.h"
#include "foundation/TextCase.h"
#include "foundation/TextFile.h"
#include "help/HelpTopicList.h"

namespace classification {
namespace {

std::string InDirectory(const std::string& directory, const std::string& name) {
    return (std::filesystem::path(directory) / name).string();
}

void LoadAtlas(const std::string& directory, const help::HelpTopicEntry& atlas, AtlasStandards& read) {
    const std::string path = InDirectory(directory, atlas.FileName());
    foundation::TextReader reader;
    if (reader.Open(path) != foundation::IoSuccess) {
        read.Problems.push_back("cannot read atlas file " + path);
        return;
    }
    std::string line;
    for (int i = 0; i < MaxStandards && reader.ReadLine(line); ++i) {
        const AtlasFileLine entry = ParseAtlasFileLine(line);
        if (entry.Flag != 0 || entry.FileName.empty()) continue;
        AtlasStandard standard{entry.Name, atlas.DisplayName(),
                               spectrometer::LoadSpectrum(InDirectory(directory, entry.FileName))};
        if (!standard.Spectrum.Loaded) {
            read.Problems.push_back("cannot read standard " + entry.Name + " of " + path + " (IOResult " +
                                    std::to_string(standard.Spectrum.IOResult) + ")");
            continue;
        }
        read.Standards.push_back(std::move(standard));
    }
}

}  // namespace

std::vector<ReferenceStandard> AtlasStandards::References() const {
    std::vector<ReferenceStandard> references;
    references.reserve(Standards.size());
    for (const AtlasStandard& s : Standards) references.push_back({s.Name, s.Atlas, &s.Spectrum});
    return references;
}

AtlasStandards LoadAtlasStandards(const std::string& directory, const std::string& listName,
                                  const std::optional<std::string>& only) {
    AtlasStandards read;
    const std::string listPath = InDirectory(directory, listName);
    const std::unique_ptr<help::QuotedPairList> list = help::LoadQuotedPairList(listPath);
    if (!list->Loaded) {
        read.Problems.push_back("cannot read the atlas list " + listPath + " (IOResult " + std::to_string(list->IoResult) + ")");
        return read;
    }
    bool named = false;
    std::string titles;
    list->Entries.ResetCursor();
    for (const help::HelpTopicEntry* atlas = list->Entries.Next(); atlas != nullptr; atlas = list->Entries.Next()) {
        titles += "\n  " + atlas->DisplayName() + " (" + atlas->FileName() + ")";
        if (only && *only != atlas->DisplayName() && !foundation::EqualsIgnoringCase(*only, atlas->FileName())) continue;
        named = true;
        LoadAtlas(directory, *atlas, read);
    }
    if (!named) {
        read.Problems.push_back(listPath + " lists no atlas " + only.value_or("") + "; it lists:" + titles);
        return read;
    }
    if (read.Standards.empty()) {
        read.Problems.push_back("no standard could be read");
        return read;
    }
    read.Usable = true;
    return read;
}

}  // namespace classification
