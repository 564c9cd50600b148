#pragma once

#include "app/ExerciseMainWindow.h"
#include "spectrometer/SpectraInstrumentPanel.h"
#include "spectrometer/SpectrometerOwner.h"

namespace app {

// The main window of the stellar spectra exercise: the generic frame plus "&Take Spectra",
// "&Classify Spectra", the options dialog of an instructor login and the spectra index check.
class SpectraMainWindow : public ExerciseMainWindow, public spectrometer::SpectrometerOwner {
public:
    SpectraMainWindow(AppSettings& settings, foundation::RandomGenerator& random);

    void OnCommand(int command) override;
    void StartExercise() override;
    // Opens the observatory: the telescope control window, the instrument window and the sky view.
    void TakeSpectra();
    // Creates the classification window on first use and shows it.
    void ClassifySpectra();
    void EnableClassifySpectra(bool enabled) override;

    spectrometer::SpectraInstrumentPanel* SpectraInstrument = nullptr;
    // Cleared by the classification window when it is destroyed.
    platform::Window* Classification = nullptr;
};

}  // namespace app
