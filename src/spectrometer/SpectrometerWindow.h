#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "foundation/RandomGenerator.h"
#include "observatory/StarRecord.h"
#include "platform/Host.h"
#include "platform/Window.h"
#include "spectrometer/PhotonReading.h"

namespace app {
struct AppSettings;
struct ExerciseOptions;
}  // namespace app

namespace spectrometer {

class SpectraInstrumentPanel;

// "Reticon Spectrometer Reading": the 600-channel plot that builds up while photons are counted,
// with the photon count, integration time and signal-to-noise ratio, a wavelength and intensity
// readout under the mouse after a stop, and the saving of the reading.
class SpectrometerWindow : public platform::Window {
public:
    static constexpr const char* ClassName = "SpectrumWindow";
    static constexpr int StepTimer = 2;

    // `target` none reads the sky; `libraryPath` is the target's library spectrum.
    SpectrometerWindow(platform::Window* owner, SpectraInstrumentPanel& host, const app::AppSettings& settings,
                       const app::ExerciseOptions& options, foundation::RandomGenerator& random,
                       const std::optional<observatory::StarRecord>& target, const std::string& libraryPath,
                       long double slitFactor);

    void SetupWindow() override;
    void Paint(platform::Canvas& dc) override;
    void OnCommand(int command) override;
    void OnTimer(int id) override;
    void OnButtonDown(platform::MouseButton button, platform::Point at) override;
    void OnMouseMove(platform::Point at) override;
    void OnButtonUp(platform::MouseButton button, platform::Point at) override;
    // However the window goes, the instrument panel and the telescope controls come back.
    void OnDestroy() override;

    void StartCount();
    void StopCount();
    // True once the writing was attempted; false when the student cancelled.
    bool Save();
    void Return();
    // The photon step and its drawing.
    void Step();
    // The export after a stop: the plot as Paint draws it, or the channels as a table.
    std::string ReadingCsv() const;
    void ExportReading();

    SpectraInstrumentPanel& Host;
    platform::CursorKind CrossCursor = platform::CursorKind::Crosshair;
    platform::CursorKind SavedCursor = platform::CursorKind::Arrow;
    std::int16_t PlotLeft = 30;
    std::int16_t PlotBase = 0;
    std::int16_t PlotRight = 0;
    std::int16_t PlotTop = 25;
    PhotonReading Reading;
    bool Tracking = false;
    bool HasStoppedData = false;
    bool UnsavedCounts = false;
    // The step timer runs.
    bool Counting = false;
    // The S/N limit was passed: the reading can be saved, not counted further.
    bool LimitReached = false;

private:
    // Every channel's point moved to its count, old points erased unless they were black already.
    void DrawPoints(platform::Canvas& dc);
    void DrawObjectTexts(platform::Canvas& dc, const std::string& magnitudeLabel);
    // What is read, as the window names it, for its text for assistive technology.
    std::string ObjectText() const;
    void DrawCountTexts(platform::Canvas& dc, long double seconds, long double signalToNoise);
    // Writes the text unless this very text is still shown there: text is the dearest part of a step.
    void ShowText(platform::Canvas& dc, platform::Point at, const std::string& text, std::string& shown);
    void DrawAxes(platform::Canvas& dc);
    void ShowReadout(platform::Point at);
    void EraseReadout(platform::Canvas& dc);
    void SetMenuState(bool counting);

    const app::AppSettings& Settings;
    const app::ExerciseOptions& Options;
    foundation::RandomGenerator& Random;
    // The photon count, integration time and S/N texts on the window since its last paint.
    std::array<std::string, 3> shownCountTexts_;
};

}  // namespace spectrometer
