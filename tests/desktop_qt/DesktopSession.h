#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

// The test program's own X display with the openbox window manager, started before the Qt
// application and stopped after it; every test runs on it.
class DesktopSession {
public:
    // Starts Xvfb on a free display (it picks one itself) and openbox on it; false, with the
    // reason, where either cannot be had.
    bool Start();
    void Stop();
    const std::string& Problem() const { return problem_; }
    int Display() const { return display_; }

private:
    int display_ = -1;
    int server_ = 0;
    int windowManager_ = 0;
    std::string problem_;
};

// Empty when the desktop runs, else why the tests on it are skipped.
const std::string& DesktopProblem();
void SetDesktopProblem(const std::string& problem);

// The window manager's stacking order of the program's windows, from the bottom up
// (_NET_CLIENT_LIST_STACKING of the root window); empty when it cannot be read.
std::vector<std::uint64_t> StackingOrder();
// The window manager's active window (_NET_ACTIVE_WINDOW), 0 for none.
std::uint64_t ActiveWindow();
// Runs xdotool with the arguments, as a user's mouse and keys on the display; false when it fails.
bool XDoTool(const std::vector<std::string>& arguments);
// Runs wmctrl with the arguments, as the window manager's own window switching.
bool WmCtrl(const std::vector<std::string>& arguments);

}  // namespace desktop
