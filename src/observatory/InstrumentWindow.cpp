#include "observatory/InstrumentWindow.h"

#include "options/AppSettings.h"
#include "observatory/InstrumentPanel.h"
#include "platform/Canvas.h"
#include "platform/MessageBox.h"
#include "resources/InstrumentIds.h"

namespace observatory {

InstrumentWindow::InstrumentWindow(platform::Window* owner, InstrumentPanel& panel, const app::AppSettings& settings)
    : platform::Window(owner, "ORVE Instrument Window"), Panel(panel) {
    Attr.Style = platform::StylePopup | platform::StyleCaption | platform::StyleMinimizeBox;
    Attr.Client = settings.InstrumentScreenRect;
    Attr.MenuName = "INST_MENU";
    Attr.ClassName = ClassName;
    Attr.IconName = "ICON_1";
    SetAccessibleText("The instrument. Return goes back to the telescope control window.");
}

void InstrumentWindow::Paint(platform::Canvas& dc) { dc.FillRect(platform::Rect{0, 0, 631, 430}, platform::WhiteBrush); }

void InstrumentWindow::OnCommand(int command) {
    if (command != resources::instrument::CmInstrumentReturn) return;
    if (platform::MessageBox("Returning to Telescope Control Window", "Exit From Instrument", platform::MbOkCancel) ==
        platform::IdOk) {
        Destroy();
    }
}

void InstrumentWindow::OnDestroy() { Panel.InstrumentClosed(); }

}  // namespace observatory
