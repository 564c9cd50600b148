#pragma once

#include "platform/Window.h"

namespace app {
struct AppSettings;
}

namespace observatory {

class InstrumentPanel;

// The generic instrument: an empty full-screen window whose only command is Return.
class InstrumentWindow : public platform::Window {
public:
    static constexpr const char* ClassName = "InstrumentWindow";

    InstrumentWindow(platform::Window* owner, InstrumentPanel& panel, const app::AppSettings& settings);

    void Paint(platform::Canvas& dc) override;
    void OnCommand(int command) override;
    // However the window goes, the panel and the telescope controls come back.
    void OnDestroy() override;

    InstrumentPanel& Panel;
};

}  // namespace observatory
