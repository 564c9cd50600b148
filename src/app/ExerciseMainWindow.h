#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "accounting/LoginRecord.h"
#include "accounting/StudentLog.h"
#include "options/AppSettings.h"
#include "options/ExerciseOptions.h"
#include "options/OptionsStore.h"
#include "foundation/Calendar.h"
#include "foundation/RandomGenerator.h"
#include "help/HelpTopicList.h"
#include "observatory/InstrumentOwner.h"
#include "observatory/InstrumentPanel.h"
#include "observatory/ObservatoryOwner.h"
#include "observatory/SkyView.h"
#include "observatory/TelescopeControl.h"
#include "platform/Host.h"
#include "platform/Window.h"

namespace app {

enum class DisplayMode : std::uint8_t { Logo = 0, Title = 1, Observing = 2 };

// The generic exercise frame: login, the exercise start, the logo and title pictures, the local
// time, quit and the help commands. SpectraMainWindow adds this exercise's own commands.
class ExerciseMainWindow : public platform::Window,
                           public observatory::ObservatoryOwner,
                           public observatory::InstrumentOwner {
public:
    static constexpr int LocalTimeTimer = 3;
    static constexpr int LocalTimePeriodMs = 60000;
    // The reapply countdowns of the 1 m and 4 m telescopes, one tick a minute.
    static constexpr int ReapplyTimer1m = 6;
    static constexpr int ReapplyTimer4m = 7;
    static constexpr int ReapplyPeriodMs = 60000;

    // Fills `settings` with the generic defaults; the derived layer then applies its overrides.
    ExerciseMainWindow(AppSettings& settings, foundation::RandomGenerator& random);
    ~ExerciseMainWindow() override;

    void SetupWindow() override;
    void Paint(platform::Canvas& canvas) override;
    void OnCommand(int command) override;
    void OnTimer(int id) override;
    void OnMessage(int message) override;
    // While observing, the keys drive the telescope, wherever in the window the focus is.
    void OnKeyDown(platform::Key key) override;
    void OnKeyUp(platform::Key key) override;
    void OnChar(char c) override;

    // The exercise start: list checks, demonstration mode, the log, menus, title, random seed.
    virtual void StartExercise();
    // The instructor's options, then the table number they give to the login.
    virtual void OpenOptionsDialog();

    void EnableObservingMenus(bool enabled) override;
    std::int16_t& Allocation(std::uint8_t telescope) override;
    void WithdrawAccess(std::uint8_t telescope) override;
    void RefreshLocalTime();

    accounting::LoginRecord Login;
    ExerciseOptions* Options = nullptr;
    foundation::CalendarDate Clock;
    std::unique_ptr<accounting::StudentLog> Log;
    std::unique_ptr<help::HelpTopicList> HelpList;
    observatory::SkyView* SkyView = nullptr;
    observatory::TelescopeControl* TelescopeControl = nullptr;
    platform::Window* Instrument = nullptr;
    std::int16_t Allocation1m = 0;
    std::int16_t Allocation4m = 0;
    bool LoggedIn = false;
    DisplayMode Mode = DisplayMode::Logo;
    platform::CursorKind SavedCursor = platform::CursorKind::Arrow;
    std::int16_t ReapplyCountdown1m = 0;
    std::int16_t ReapplyCountdown4m = 0;

protected:
    void CreateOptionsStore();
    void PaintPicture(platform::Canvas& canvas);
    // Opens and closes a list the exercise cannot run without; on failure the fatal message ends
    // the program.
    void CheckList(const std::string& listName, const std::string& firstLine);
    void LogIn();
    void WarnOfDefaultPassword();
    void Quit();
    // The telescope control window and the sky view; the instrument window comes between them.
    void OpenTelescopeControl();
    // What the display shows, in words, for assistive technology.
    void DescribeDisplay();
    void OpenSkyView();
    // Draws the observing display now, then the local time, which timer 3 refreshes every minute.
    void ShowObservingDisplay();
    void Field();
    // "Access 0.4 Meter" and its siblings: the dome closes if open, then the telescope k is accessed.
    void AccessTelescope(std::uint8_t k);
    // The instrument panel between the telescope control window and the sky view.
    void OpenInstrumentPanel(std::unique_ptr<observatory::InstrumentPanel> panel);
    // "&Run" of the generic menu: the observatory with the generic instrument.
    void Run();
    // "Request 1.0 Meter Telescope" (k = 1) and "Request 4.0 Meter Telescope" (k = 2).
    void RequestTime(std::uint8_t k);
    // Timers 6 and 7: a minute less to wait before telescope k may be asked for again.
    void CountDownReapply(std::uint8_t k);
    std::int16_t& ReapplyCountdown(std::uint8_t k);

    AppSettings& Settings;
    foundation::RandomGenerator& Random;
    std::unique_ptr<OptionsStore> Store;
};

}  // namespace app
