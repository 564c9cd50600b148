#include "spectrometer/SpectraInstrumentPanel.h"

#include <memory>
#include <string>

#include "accounting/LoginRecord.h"
#include "options/AppSettings.h"
#include "options/ExerciseOptions.h"
#include "foundation/FixedText.h"
#include "observatory/TelescopeControl.h"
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
            // Nothing to observe with: the telescope is the student's again.
            EnableTelescopeControls(true);
            return;
        }
        libraryPath = foundation::CutText(Options.DataDirectory + entry->FileName, PathLength);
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

void SpectraInstrumentPanel::SpectrometerClosed() {
    Spectrometer = nullptr;
    // When the program ends the panel goes first; there is nothing to give back.
    if (Destroyed()) return;
    InstrumentClosed();
    MainRef.EnableClassifySpectra(true);
}

std::uint8_t SpectraInstrumentPanel::TelescopeInUse() const { return Control.Telescope; }

}  // namespace spectrometer
