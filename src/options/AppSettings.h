#pragma once

#include <string>

#include "platform/Geometry.h"

namespace app {

// Start-up settings of the run, filled before the main window is created: first the generic
// exercise defaults, then this exercise's overrides.
struct AppSettings {
    std::string VersionText;      // up to 13 characters
    std::string OptionsFileName;  // up to 13 characters
    std::string MenuName;         // up to 13 characters
    platform::Rect MainRect;
    platform::Rect BackgroundRect;
    platform::Rect ControlPanelRect;
    platform::Rect SkyViewRect;
    platform::Rect InstrumentPanelRect;
    platform::Rect InstrumentScreenRect;
    int RunMenuPosition = 1;
    int TelescopeMenuPosition = 3;
    int InstrumentZoom = 10;
    int DomeTickMs = 20;
    int AccessDelayMs = 1000;
    long double StepTimeBase = 2.0L;
    long double DomeStep = 0.01L;

    void SetGenericDefaults();
    void SetSpectraOverrides();
};

}  // namespace app
