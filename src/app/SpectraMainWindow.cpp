#include "app/SpectraMainWindow.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "classification/SpClassificationWindow.h"
#include "resources/CommandIds.h"
#include "spectrometer/Channel.h"

namespace app {

using namespace resources;

SpectraMainWindow::SpectraMainWindow(AppSettings& settings, foundation::RandomGenerator& random)
    : ExerciseMainWindow(settings, random) {
    Settings.SetSpectraOverrides();
    Attr.MenuName = Settings.MenuName;
}

void SpectraMainWindow::StartExercise() {
    CheckList(Options->SpectraIndexList, "Cannot Access Spectral Standards List ");
    ExerciseMainWindow::StartExercise();
}

void SpectraMainWindow::TakeSpectra() {
    if (!LoggedIn) StartExercise();
    if (Classification != nullptr) Classification->Minimize();
    platform::SetCursor(platform::CursorKind::Hourglass);
    EnableObservingMenus(true);
    GetMenu()->EnableCommand(CmTakeSpectra, false);
    GetMenu()->DrawMenuBar();
    Mode = DisplayMode::Observing;
    OpenTelescopeControl();
    auto panel = std::make_unique<spectrometer::SpectraInstrumentPanel>(this, *this, *this, *TelescopeControl,
                                                                        Settings, *Options, Login, Random);
    SpectraInstrument = panel.get();
    OpenInstrumentPanel(std::move(panel));
    OpenSkyView();
    ShowObservingDisplay();
    platform::SetCursor(platform::CursorKind::Arrow);
}

void SpectraMainWindow::ClassifySpectra() {
    if (!LoggedIn) StartExercise();
    platform::SetCursor(platform::CursorKind::Hourglass);
    if (Classification == nullptr) {
        const auto whole = [](float wavelength) { return static_cast<std::int16_t>(std::lrint(wavelength)); };
        Classification = AddChild(std::make_unique<classification::SpClassificationWindow>(
            this, "Classify Spectra", Classification, whole(Options->WavelengthStart), whole(Options->WavelengthEnd),
            spectrometer::ChannelCount, Options->DifferenceOption, Options->LineTableOption, Login, *Options));
    }
    Classification->Show();
    platform::SetCursor(platform::CursorKind::Arrow);
}

void SpectraMainWindow::EnableClassifySpectra(bool enabled) {
    GetMenu()->EnableCommand(CmClassifySpectra, enabled);
    GetMenu()->DrawMenuBar();
}

void SpectraMainWindow::OnCommand(int command) {
    switch (command) {
        case CmTakeSpectra: TakeSpectra(); break;
        case CmClassifySpectra: ClassifySpectra(); break;
        default: ExerciseMainWindow::OnCommand(command); break;
    }
}

}  // namespace app
