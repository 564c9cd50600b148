#pragma once

#include <optional>

#include "observatory/InstrumentOwner.h"
#include "observatory/StarRecord.h"
#include "platform/IndicatorLamp.h"
#include "platform/Window.h"

namespace app {
struct AppSettings;
struct ExerciseOptions;
}  // namespace app

namespace observatory {

class TelescopeControl;

// Within this of the pointing, in hours of right ascension and degrees of declination, a star
// lies in the slit: about 1 second of time and 23 arc seconds.
inline constexpr long double SlitHalfWidthRA = 0.00028L;
inline constexpr long double SlitHalfHeightDec = 0.0064L;
// "Take Reading" looks for a star closer than this, in degrees.
inline constexpr long double TargetSearchDegrees = 1.0L;

// The panel on the right of the main window with "Take Reading": it finds the star the telescope
// points at, decides whether it lies in the slit, counts the reading against the allocation of a
// restricted telescope and opens the instrument. It also shows the uses left.
class InstrumentPanel : public platform::Window {
public:
    InstrumentPanel(platform::Window* parent, InstrumentOwner& owner, TelescopeControl& control,
                    const app::AppSettings& settings, const app::ExerciseOptions& options);

    void SetupWindow() override;
    void Paint(platform::Canvas& dc) override;
    void OnButton(int id) override;

    void TakeReading();
    // The generic instrument: an empty full-screen window with a Return command.
    virtual void OpenInstrument();
    void ShowUses();
    // "Take Reading" as the telescope control window allows it; never while an instrument is open.
    void EnableReading(bool enabled);
    // The instrument window has gone: the panel and the telescope controls are usable again.
    void InstrumentClosed();

    bool InstrumentOpen = false;
    platform::Window* InstrumentFrame = nullptr;
    // The star found by the last "Take Reading", copied: the star list changes with the field.
    std::optional<StarRecord> Target;
    platform::IndicatorLamp ReadyLamp;
    long double SlitFactor = 0.0L;

protected:
    // The nine buttons of the telescope control window.
    void EnableTelescopeControls(bool enabled);

    InstrumentOwner& Owner;
    TelescopeControl& Control;
    const app::AppSettings& Settings;
    const app::ExerciseOptions& Options;

private:
    void DrawUses(platform::Canvas& dc);
    // On a restricted telescope: false when the reading is refused or cancelled.
    bool CountUse();
};

}  // namespace observatory
