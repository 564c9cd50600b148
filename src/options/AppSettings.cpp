/*
 * Fills the start-up settings in two steps on the same object: the generic defaults set every
 * field, then the overrides replace just the three texts, so running them the other way round
 * would lose the overrides.
 */
#include "options/AppSettings.h"

#include "foundation/FixedText.h"

namespace app {

using platform::Rect;

void AppSettings::SetGenericDefaults() {
    VersionText = "0.50";
    OptionsFileName = "Default.ini";
    MenuName = "DEFLT_MENU";
    MainRect = Rect::FromSize(0, 0, 633, 436);
    BackgroundRect = Rect{0, 0, 633, 436};
    ControlPanelRect = Rect::FromSize(0, 0, 160, 436);
    SkyViewRect = Rect::FromSize(160, 20, 315, 315);
    // Starts at 475, the right edge of the sky view.
    InstrumentPanelRect = Rect::FromSize(160 + 315, 0, 160, 436);
    InstrumentScreenRect = Rect::FromSize(0, 20, 640, 440);
    RunMenuPosition = 1;
    TelescopeMenuPosition = 3;
    InstrumentZoom = 10;
    DomeTickMs = 20;
    AccessDelayMs = 1000;
    StepTimeBase = 2.0L;
    DomeStep = 0.01L;
}

void AppSettings::SetSpectraOverrides() {
    VersionText = foundation::CutText("0.87", 13);
    OptionsFileName = foundation::CutText("Specopts.ini", 13);
    MenuName = foundation::CutText("MAIN_MENU", 13);
}

}  // namespace app
