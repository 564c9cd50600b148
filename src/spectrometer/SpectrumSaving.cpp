#include "spectrometer/SpectrumSaving.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "foundation/FileNames.h"
#include "platform/MessageBox.h"
#include "spectrometer/SpectrumWriter.h"

namespace spectrometer {

namespace {

constexpr int IdField = 101;
constexpr int IdLength = 3;
constexpr std::string_view InitialId = "000";
constexpr std::string_view SavedSpectrumExtension = ".CSP";

bool IsFileNameCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_';
}

bool CanBeOpened(const std::string& path) {
    std::FILE* raw = nullptr;
    const bool opened = foundation::OpenForReading(path, raw) == foundation::IoSuccess;
    const foundation::FileHandle file(raw);
    return opened;
}

// Another account's file in a shared directory, a directory the student may not write, a full
// disk: the reading stays in its window, unsaved, to be saved under another ID.
void ReportUnwritten(const std::string& path, int result) {
    platform::Beep();
    platform::MessageBox(foundation::ResolveFileName(path) + " Could Not Be Written.\r\nIOResult = " +
                             foundation::IoResultText(result) +
                             "\r\n\r\nThe reading is kept: save it under another ID, or ask your instructor.",
                         "Spectrum Not Written", platform::MbOk | platform::MbIconExclamation);
}

}  // namespace

SpectrumIdDialog::SpectrumIdDialog(platform::Window* parent, std::string& id)
    : Dialog(parent, "STARID_DLG"), id_(id) {}

void SpectrumIdDialog::SetupDialog() { SetField(IdField, id_, IdLength); }

void SpectrumIdDialog::OnCommand(int id) {
    if (id == platform::IdOk) {
        const std::string entry = Field(IdField, IdLength);
        if (!std::all_of(entry.begin(), entry.end(), IsFileNameCharacter)) {
            platform::Beep();
            platform::MessageBox("Please use only letters and digits.", "Spectrum ID",
                                 platform::MbOk | platform::MbIconExclamation);
            return;
        }
        id_ = entry;
        Finished = true;
        Cancelled = false;
        EndDialog(platform::IdOk);
    } else if (id == platform::IdCancel) {
        Finished = true;
        Cancelled = true;
        EndDialog(platform::IdCancel);
    }
}

std::string AskSpectrumFileName(const SaveTarget& target) {
    std::string id(InitialId);
    SpectrumIdDialog dialog(target.Owner, id);
    while (!dialog.Finished) dialog.Execute();
    if (dialog.Cancelled) return {};

    if (!id.empty() && id.size() < static_cast<std::size_t>(IdLength)) id.insert(0, IdLength - id.size(), '0');
    std::string name = target.FilePrefix + id + std::string(SavedSpectrumExtension);
    const int answer = platform::MessageBox("Spectrum Will Be Saved As " + name, "File Name", platform::MbOkCancel);
    if (answer != platform::IdOk) name.clear();
    return name;
}

bool SaveSpectrum(const SaveTarget& target, std::string_view starName, long double magnitude,
                  const ChannelArray& channels, long double dispersion) {
    const std::string name = AskSpectrumFileName(target);
    if (name.empty()) return false;

    const std::string path = target.OptionsRef->DataDirectory + name;
    for (bool exists = CanBeOpened(path);; exists = true) {
        if (exists) {
            const int answer = platform::MessageBox(
                path + " Already Exists.\r\n\r\nCurrent Contents Will Be Overwritten.", "Existing File",
                platform::MbOkCancel | platform::MbIconInformation);
            if (answer != platform::IdOk) return false;
        }
        // A file that did not exist is only ever made new: another student saving the same name
        // a moment ago gets asked about.
        const int result = WriteSpectrum(starName, magnitude, channels, path, dispersion, ChannelCount, target, exists);
        if (result == foundation::IoSuccess) return true;
        if (result != foundation::IoFileExists) {
            ReportUnwritten(path, result);
            return false;
        }
    }
}

}  // namespace spectrometer
