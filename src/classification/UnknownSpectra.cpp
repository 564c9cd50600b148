/*
 * Fills the window with what it compares: an unknown spectrum and an atlas of standards. Entries
 * of the program's list and saved .CSP files both go through LoadUnknown, while a spectrum from
 * another program is imported and put in Unknown directly. The list commands share one path: load
 * a quoted pair list, let RunListSelect change an index, then act on the entry at that index. The
 * program and atlas lists are kept after their first successful load, but the saved spectra are
 * searched for afresh each time. A newly loaded unknown or a chosen atlas ends in Redraw.
 */
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "accounting/LoginRecord.h"
#include "options/ExerciseOptions.h"
#include "classification/AskTerminateExercise.h"
#include "classification/AtlasPlacement.h"
#include "classification/FileSearch.h"
#include "classification/ListSelectDialog.h"
#include "classification/SpClassificationWindow.h"
#include "classification/SpectrumImport.h"
#include "foundation/FileNames.h"
#include "foundation/FixedText.h"
#include "foundation/TextFile.h"
#include "platform/Host.h"
#include "platform/MessageBox.h"
#include "resources/ClassifyCommandIds.h"

namespace classification {

using namespace resources::classify;

namespace {

// The list of saved spectra is written to the current directory for the list dialog and deleted as
// soon as it is read. Each program names its own, since a lab's programs may share the directory.
constexpr std::string_view SavedSpectraStem = "USRLIST";
constexpr std::string_view SavedSpectraExtension = ".TMP";
constexpr std::size_t OwnPrefixLength = 5;

constexpr std::string_view OwnSpectrumCaption = "Load Own Spectrum";
// Each extension is given in lower and upper case for hosts where file name matching minds case. A
// mixed form such as .Fits then appears only under "All files".
constexpr std::string_view OwnSpectrumFilters =
    "Spectra (*.fits *.fit *.fts *.FITS *.FIT *.FTS *.txt *.dat *.csv *.asc *.TXT *.DAT *.CSV *.ASC);;All files (*)";

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

// Replaces the unknown with a spectrum from the data directory. DataDirectory is joined to the
// name as it stands, so it must bring its own trailing separator. displayName serves only until
// the spectrum is read: a name stored in the spectrum wins over it.
void SpClassificationWindow::LoadUnknown(const std::string& fileName, const std::string& displayName) {
    const std::string path = foundation::CutText(Options.DataDirectory + fileName, FilePathLength);
    UnknownName = foundation::CutText(displayName, UnknownNameLength);
    Unknown = std::make_unique<spectrometer::Spectrum>(spectrometer::LoadSpectrum(path));
    if (!Unknown->Loaded) {
        // The failed spectrum is handed over before the reset destroys it. After the reset Unknown
        // is null, which DrawUnknown and DrawDifference test, so the redraw below shows no unknown
        // rather than the previous one.
        AskTerminateForSpectrum(path, *Unknown);
        Unknown.reset();
    } else {
        spectrometer::TellUnreadLine(path, *Unknown);
    }
    if (Unknown && !Unknown->Name.empty()) UnknownName = foundation::CutText(Unknown->Name, UnknownNameLength);
    Redraw();
}

void SpClassificationWindow::OwnSpectrum() {
    // An empty DataDirectory means the current directory. The error code overload of absolute
    // keeps a path that can't be resolved from throwing.
    const std::string directory = Options.DataDirectory.empty() ? "." : foundation::ResolveFileName(Options.DataDirectory);
    std::error_code ignored;
    const std::string start = std::filesystem::absolute(directory, ignored).string();
    const std::string path = platform::CurrentHost().AskOpenFileName(this, std::string(OwnSpectrumCaption), start,
                                                                     std::string(OwnSpectrumFilters));
    if (!path.empty()) LoadOwnSpectrum(path);
}

void SpClassificationWindow::LoadOwnSpectrum(const std::string& path) {
    const platform::CursorKind before = platform::SetCursor(platform::CursorKind::Hourglass);
    // The standards for the velocity measurement are read at the first import and kept, so later
    // imports skip that work. The hourglass covers this load as well as the import.
    if (!ImportStandards) {
        ImportStandards = std::make_unique<AtlasStandards>(LoadAtlasStandards(Options.DataDirectory, Options.AtlasFilesList));
    }
    ImportedSpectrum imported = ImportSpectrumFile(path, SamplingOf(Options), ImportStandards->References());
    platform::SetCursor(before);
    // A failed import returns before Unknown and UnknownName are touched, so the spectrum shown
    // earlier stays.
    if (!imported.Spectrum) {
        platform::MessageBox("Cannot Import Spectrum File\r\n" + path + "\r\n\r\nThe file cannot be used: " +
                                 imported.Problem + ".",
                             "File Error", platform::MbOk | platform::MbIconExclamation);
        return;
    }
    // The summary has to be made before the next line moves the spectrum out of `imported`, since
    // it describes that spectrum.
    const std::string summary = ImportSummary(imported, "\r\n");
    Unknown = std::make_unique<spectrometer::Spectrum>(std::move(*imported.Spectrum));
    UnknownName = foundation::CutText(Unknown->Name, UnknownNameLength);
    Redraw();
    platform::MessageBox(summary, "Spectrum Imported", platform::MbOk | platform::MbIconInformation);
}

void SpClassificationWindow::ProgramListCommand() {
    // ProgramList is set only after a successful load, so a failed attempt leaves it null and the
    // next command reads the file again.
    if (!ProgramList) {
        const std::string name = foundation::CutText(Options.DataDirectory + Options.UnknownsList, FilePathLength);
        auto list = help::LoadQuotedPairList(name);
        if (!list->Loaded) {
            AskTerminateExercise("Cannot Access Spectra List", name, list->IoResult);
            return;
        }
        ProgramList = std::move(list);
    }
    GetMenu()->EnableCommand(CmNextOnList, true);
    int index = ProgramList->SelectedIndex;
    const bool chosen = RunListSelect(this, "SPECTRA_SELECT", *ProgramList, index);
    // Cancelling keeps the old entry as the current one, for "Next on List".
    const help::QuotedPairEntry* entry = help::EntryAt(*ProgramList, static_cast<std::uint16_t>(index));
    if (chosen && entry != nullptr) LoadUnknown(entry->FileName(), entry->DisplayName());
}

// Requires a loaded ProgramList, which is used here without a test. ProgramListCommand enables the
// menu command only once the list is there.
void SpClassificationWindow::NextOnList() {
    if (ProgramList->Entries.AtLast()) {
        platform::Beep();
        platform::MessageBox("You Are at the End of the Spectra List", "No More Spectra", platform::MbOk);
        return;
    }
    const help::QuotedPairEntry* entry =
        help::EntryAt(*ProgramList, static_cast<std::uint16_t>(ProgramList->SelectedIndex + 1));
    if (entry != nullptr) LoadUnknown(entry->FileName(), entry->DisplayName());
}

void SpClassificationWindow::SavedSpectra() {
    std::string pattern = Options.DataDirectory;
    // With restricted access only files that begin like the user's login stem are listed: a stem
    // "ABCDEFGH" gives the pattern "ABCDE*.CSP". A stem shorter than five characters is used
    // whole.
    if (Options.RestrictFileAccess) pattern += Login.FileStem().substr(0, OwnPrefixLength);
    const std::vector<std::string> found = SearchFiles(pattern + "*.CSP");
    if (found.empty()) {
        platform::MessageBox("No Saved Spectra Found", "No .CSP Files", platform::MbOk | platform::MbIconExclamation);
        return;
    }
    std::string lines;
    for (const std::string& name : found) {
        // The file name stands in both halves of the pair, as file name and as display name:
        // 'A.CSP' 'A.CSP'. LoadUnknown puts DataDirectory in front of the first half.
        lines.append(Quoted(name)).append(" ").append(Quoted(name)).append(foundation::LineEnd);
    }
    const std::string listName = foundation::UniqueFileName(SavedSpectraStem, SavedSpectraExtension);
    const foundation::SaveResult saved = foundation::CreateFileContents(listName, lines);
    // A failed write goes to IoErrorExit, whereas a list that could not be created costs only this
    // command and leaves the current unknown in place.
    if (saved.WriteFailed) platform::IoErrorExit(listName, saved.Result);
    if (!saved.Saved()) {
        platform::MessageBox("Unable to Create " + listName + "\r\n\r\nCannot List Saved Spectra", "File Error!",
                             platform::MbOk | platform::MbIconStop);
        return;
    }
    // NextOnList steps through ProgramList, not through this temporary list, so it is turned off
    // here. It stays off even if the dialog is cancelled, until ProgramListCommand enables it
    // again.
    GetMenu()->EnableCommand(CmNextOnList, false);

    auto list = help::LoadQuotedPairList(listName);
    std::error_code ignored;
    // Removed before the load result is tested, so that a list that fails to load leaves no file
    // behind either. An error in removing it is ignored.
    std::filesystem::remove(listName, ignored);
    if (!list->Loaded) {
        AskTerminateExercise("Cannot Access Saved Spectra List", listName, list->IoResult);
        return;
    }
    int index = 0;
    if (RunListSelect(this, "SPECTRA_SELECT", *list, index)) {
        const help::QuotedPairEntry* entry = help::EntryAt(*list, static_cast<std::uint16_t>(index));
        LoadUnknown(entry->FileName(), entry->DisplayName());
    }
}

void SpClassificationWindow::AtlasCommand() {
    if (!AtlasList) {
        const std::string name = foundation::CutText(Options.DataDirectory + Options.AtlasFilesList, FilePathLength);
        auto list = help::LoadQuotedPairList(name);
        if (!list->Loaded) {
            AskTerminateExercise("Cannot Access Atlas List", name, list->IoResult);
            // Without its atlases the window has nothing to classify against.
            Destroy();
            return;
        }
        AtlasList = std::move(list);
    }
    int index = AtlasList->SelectedIndex;
    if (!RunListSelect(this, "ATLAS_SELECT", *AtlasList, index)) return;
    // Choosing the entry that is already selected keeps the open atlas and only shows it again.
    // Without an atlas window one is built whatever the index.
    if (AtlasWindow == nullptr || index != AtlasList->SelectedIndex) {
        const platform::CursorKind before = platform::SetCursor(platform::CursorKind::Hourglass);
        const help::QuotedPairEntry* entry = help::EntryAt(*AtlasList, static_cast<std::uint16_t>(index));
        const std::string path = foundation::CutText(Options.DataDirectory + entry->FileName(), FilePathLength);
        // The position must be read before Destroy, while the old window still exists.
        if (AtlasWindow != nullptr) {
            // The next atlas opens where the student had put this one.
            AtlasWindowPlace = platform::Point{AtlasWindow->Attr.Client.Left, AtlasWindow->Attr.Client.Top};
            AtlasWindow->Destroy();
        }
        auto atlas =
            std::make_unique<SpAtlasWindow>(this, *this, entry->DisplayName(), RangeStart, RangeEnd, path, Options);
        // A remembered place wins; PlaceForAtlas is asked only while there is none. Either way
        // only the position changes, and the atlas keeps the size it was built with.
        const platform::Point place = AtlasWindowPlace ? *AtlasWindowPlace : PlaceForAtlas(atlas->Attr.Client);
        atlas->Attr.Client = platform::Rect::FromSize(place.X, place.Y, atlas->Attr.Client.Width(),
                                                      atlas->Attr.Client.Height());
        // Ownership passes to this window's children; AtlasWindow is only a pointer to the child.
        AtlasWindow = AddChild(std::move(atlas));
        platform::SetCursor(before);
    }
    AtlasWindow->Show();
    Redraw();
}

platform::Point SpClassificationWindow::PlaceForAtlas(const platform::Rect& client) const {
    // The atlas window's frame is taken to be as much larger than its client area as this window's
    // frame is, and its scroll bar wider.
    constexpr int ScrollBarWidth = 16;
    const platform::Rect frame = FrameOnScreen();
    // For example, with this window's frame 660 wide and its client area 640, an atlas client 300
    // wide is reckoned as 300 + 660 - 640 + 16 = 336. The height gets no scroll bar allowance.
    const platform::Point size{client.Width() + frame.Width() - Attr.Client.Width() + ScrollBarWidth,
                               client.Height() + frame.Height() - Attr.Client.Height()};
    return AtlasPlace(platform::CurrentHost().ScreenArea(), frame, ClientOnScreen(), size);
}

// Moves the atlas by a signed number of standards: from standard 4 a step of -1 selects 3. The sum
// is passed to Select without a range check here. With no atlas the user may open the atlas dialog
// instead, and the step is not applied afterwards.
void SpClassificationWindow::StepStandard(int step) {
    if (AtlasWindow != nullptr) {
        AtlasWindow->Select(AtlasWindow->Current + step);
        return;
    }
    platform::Beep();
    const int answer = platform::MessageBox(
        "You Must Specify a Spectral Atlas.\n\r(Select \"OK\" to access Spectral Atlas Dialog.)",
        "No Spectral Atlas Selected", platform::MbOkCancel | platform::MbIconExclamation);
    if (answer == platform::IdOk) AtlasCommand();
}

}  // namespace classification
