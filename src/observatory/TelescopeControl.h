#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/Calendar.h"
#include "foundation/RandomGenerator.h"
#include "observatory/ObservatoryOwner.h"
#include "observatory/SkyView.h"
#include "platform/IndicatorLamp.h"
#include "platform/Window.h"
#include "resources/ObservatoryIds.h"

namespace app {
struct AppSettings;
struct ExerciseOptions;
}  // namespace app

namespace observatory {

enum class Dome : std::uint8_t { Open = 0, Closed = 1, Opening = 2, Closing = 3 };

enum class MotionState : std::uint8_t {
    None = 0,
    Drifting = 1,
    North = 2,
    South = 3,
    East = 4,
    West = 5,
    Slewing = 6,
    ChangingTelescope = 7,
};

// Telescope numbers: 0 the 0.4 m, 1 the 1 m, 2 the 4 m telescope; this one while none is in use.
inline constexpr std::uint8_t NoTelescope = 3;

// The panel on the left of the main window: dome, tracking, the four direction buttons at a chosen
// rate, finder or instrument view, and slews to typed coordinates. It holds the telescope's
// position and states and runs the timers that move the dome, the sky and the telescope.
class InstrumentPanel;

class TelescopeControl : public platform::Window {
public:
    static constexpr int MotionTimer = 1;  // drift, direction steps, slews
    static constexpr int AccessTimer = 4;
    static constexpr int DomeTimer = 5;

    TelescopeControl(platform::Window* parent, ObservatoryOwner& owner, const app::AppSettings& settings,
                     const app::ExerciseOptions& options, foundation::RandomGenerator& random);

    void SetupWindow() override;
    void Paint(platform::Canvas& dc) override;
    void OnButton(int id) override;
    void OnButtonMouse(int id, platform::ButtonAction action) override;
    void OnTimer(int id) override;
    // The keyboard's way to the buttons (TelescopeKeys.cpp); the main window passes its keys on here.
    void OnKeyDown(platform::Key key) override;
    void OnKeyUp(platform::Key key) override;
    void OnChar(char c) override;

    void SelectTelescope(std::uint8_t k);
    void SlewTo(long double ra, long double dec);
    void ShowRA(long double ra);
    void ShowDec(long double dec);
    void RepaintPanel();
    // The panel's and the sky view's texts for assistive technology, kept with what they show.
    void Describe();
    // Blanks the telescope's name on the main window and writes it again when one is in use.
    void ShowTelescopeName();
    // The main window's observing display, drawn on its canvas.
    void PaintObservingDisplay(platform::Canvas& dc, const foundation::CalendarDate& clock);

    std::uint8_t Telescope = NoTelescope;
    Dome DomeState = Dome::Closed;
    long double SlitFraction = 0.0L;
    bool Tracking = false;
    long double RA = 0.0L;   // hours
    long double Dec = 0.0L;  // degrees
    bool FinderView = true;
    // The position in radians, as the coordinates dialog takes and gives it.
    long double CoordRA = 0.0L;
    long double CoordDec = 0.0L;
    MotionState Motion = MotionState::Drifting;
    bool Moving = false;
    // Milliseconds per one-pixel drift of the sky, set by every field load. Wider than the 16 bits a
    // Windows timer period had: near a pole the interval outgrows them.
    std::int32_t DriftIntervalMs = 0;
    std::uint8_t RateFactor = 4;
    SkyView* Sky = nullptr;  // set by the sky view, cleared when it goes
    InstrumentPanel* Instrument = nullptr;  // set by the instrument panel
    platform::IndicatorLamp NorthLamp;
    platform::IndicatorLamp SouthLamp;
    platform::IndicatorLamp EastLamp;
    platform::IndicatorLamp WestLamp;
    platform::IndicatorLamp SlewLamp;
    platform::IndicatorLamp MonitorLamp;

private:
    // A direction button acts while the mouse is held down on it.
    struct DirectionButton {
        int Id;
        Direction Towards;
        bool Pressed = false;
    };

    void OnDome();
    void OnTracking();
    void OnSlewRate();
    void OnMonitor();
    void OnSetCoordinates();
    void StartDrift();
    void StartAccess();
    void StartMove(Direction direction);
    void StopMove();
    void EndAccess();
    void OnMotionTimer();
    void MoveDome();
    void EndSlew();
    void EnableMotionControls(bool enabled);
    // The instrument panel's "Take Reading".
    void EnableReading(bool enabled);
    void DrawPanelTexts(platform::Canvas& dc);
    void DrawPositionText(platform::Canvas& dc, int y, const std::string& text);
    platform::IndicatorLamp* LampOf(MotionState motion);
    DirectionButton* ButtonOf(int id);

    ObservatoryOwner& Owner;
    const app::AppSettings& Settings;
    const app::ExerciseOptions& Options;
    foundation::RandomGenerator& Random;
    std::array<DirectionButton, 4> Directions;
};

}  // namespace observatory
