#include "spectrometer/SpectraInstrumentPanel.h"

#include <cstdio>
#include <memory>
#include <string>

#include "accounting/LoginRecord.h"
#include "options/AppSettings.h"
#include "options/ExerciseOptions.h"
#include "foundation/FileNames.h"
#include "foundation/FixedText.h"
#include "foundation/NumberText.h"
#include "observatory/TelescopeControl.h"
#include "platform/MessageBox.h"
#include "resources/InstrumentIds.h"
#include "spectrometer/SpectrometerWindow.h"

namespace spectrometer {

namespace {

constexpr std::size_t PathLength = 92;

}  // namespace

SpectraInstrumentPanel::SpectraInstrumentPanel(platform::Window* parent, SpectrometerOwner& main,
                                               observatory::InstrumentOwner& owner,
                                               observatory::TelescopeControl& control,
                                               const app::AppSettings& settings, const app::ExerciseOptions& options,
                                               const accounting::LoginRecord& login,
                                               foundation::RandomGenerator& random)
    : InstrumentPanel(parent, owner, control, settings, options), MainRef(main), Login(login), Random(random) {
    LoadSpectraIndex(foundation::CutText(options.DataDirectory + options.SpectraIndexList, PathLength), Index);
}

void SpectraInstrumentPanel::SetupWindow() {
    InstrumentPanel::SetupWindow();
    SaveSetup = SaveTarget(this, Login, Options);
}

void SpectraInstrumentPanel::OpenInstrument() {
    std::string libraryPath;
    if (Target) {
        const auto entry = FindSpectrum(Index, Target->SpectrumCode);
        if (!entry) {
            TellNoSpectrum(Target->SpectrumCode);
            // Nothing to observe with: the telescope is the student's again.
            EnableTelescopeControls(true);
            return;
        }
        libraryPath = foundation::CutText(Options.DataDirectory + entry->FileName, PathLength);
        std::FILE* raw = nullptr;
        const int opened = foundation::OpenForReading(libraryPath, raw);
        const foundation::FileHandle library(raw);
        if (opened != foundation::IoSuccess) TellUnreadableLibrary(libraryPath, opened);
    }
    ReadyLamp.Switch(true);
    EnableButton(resources::instrument::BnTakeReading, false);
    MainRef.EnableClassifySpectra(false);
    InstrumentOpen = true;
    Spectrometer = Parent()->AddChild(std::make_unique<SpectrometerWindow>(Parent(), *this, Settings, Options, Random,
                                                                           Target, libraryPath, SlitFactor));
    InstrumentFrame = Spectrometer;
    Spectrometer->Show();
}

void SpectraInstrumentPanel::TellNoSpectrum(std::int32_t code) {
    if (IndexTold) return;
    IndexTold = true;
    const std::string path =
        foundation::ResolveFileName(foundation::CutText(Options.DataDirectory + Options.SpectraIndexList, PathLength));
    std::string why;
    if (!Index.Loaded) {
        why = "cannot be read:\r\nIOResult = " + foundation::IoResultText(Index.IOResult);
    } else if (Index.IsEmpty()) {
        why = "holds no spectra.";
    } else {
        why = "has no spectrum for the star's code " + foundation::IntToText(code) + ".";
    }
    platform::MessageBox("The spectra index " + path + " " + why + "\r\n\r\nNo reading can be taken of this star.",
                         "Spectra Index", platform::MbOk | platform::MbIconExclamation);
}

void SpectraInstrumentPanel::TellUnreadableLibrary(const std::string& path, int result) {
    if (!LibrariesTold.insert(path).second) return;
    platform::MessageBox("The library spectrum " + foundation::ResolveFileName(path) +
                             " cannot be read:\r\nIOResult = " + foundation::IoResultText(result) +
                             "\r\n\r\nThe reading counts the sky only.",
                         "Library Spectrum", platform::MbOk | platform::MbIconExclamation);
}

void SpectraInstrumentPanel::SpectrometerClosed() {
    Spectrometer = nullptr;
    // When the program ends the panel goes first; there is nothing to give back.
    if (Destroyed()) return;
    InstrumentClosed();
    MainRef.EnableClassifySpectra(true);
}

std::uint8_t SpectraInstrumentPanel::TelescopeInUse() const { return Control.Telescope; }

}  // namespace spectrometer
