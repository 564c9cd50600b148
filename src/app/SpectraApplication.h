#pragma once

#include <memory>
#include <string>

#include "options/AppSettings.h"
#include "app/SpectraMainWindow.h"
#include "foundation/RandomGenerator.h"
#include "platform/Host.h"

namespace app {

// The application object: it owns the process-wide settings, the one random generator and the
// main window, and runs the window system's message loop.
class SpectraApplication {
public:
    SpectraApplication(platform::Host& host, std::string name = "Menu");
    ~SpectraApplication();

    // Creates and shows the main window.
    void Start();
    // Start, then the message loop; returns the program's exit code.
    int Run();

    const std::string& Name() const { return name_; }
    AppSettings& Settings() { return settings_; }
    foundation::RandomGenerator& Random() { return random_; }
    SpectraMainWindow* MainWindow() { return mainWindow_.get(); }

private:
    platform::Host& host_;
    std::string name_;
    AppSettings settings_;
    foundation::RandomGenerator random_;
    std::unique_ptr<SpectraMainWindow> mainWindow_;
};

}  // namespace app
