// The telescope from the keyboard: the arrow keys hold the direction buttons, letters press the others.
#include "observatory/InstrumentPanel.h"
#include "observatory/TelescopeControl.h"
#include "platform/MessageBox.h"
#include "resources/InstrumentIds.h"

namespace observatory {

using namespace resources::observing;

namespace {

// East is on the left, as on the panel and in the sky view.
int DirectionButtonOf(platform::Key key) {
    switch (key) {
        case platform::Key::Up: return BnNorth;
        case platform::Key::Down: return BnSouth;
        case platform::Key::Left: return BnEast;
        case platform::Key::Right: return BnWest;
        default: return 0;
    }
}

int ButtonOfChar(char c) {
    switch (c) {
        case 'D': return BnDome;
        case 'T': return BnTracking;
        case 'S': return BnSlewRate;
        case 'M': return BnMonitor;
        case 'C': return BnSetCoordinates;
        default: return 0;
    }
}

}  // namespace

void TelescopeControl::OnKeyDown(platform::Key key) {
    const int id = DirectionButtonOf(key);
    if (id == 0) return;
    if (!Button(id).Enabled) {
        platform::Beep();
        return;
    }
    OnButtonMouse(id, platform::ButtonAction::Pressed);
}

void TelescopeControl::OnKeyUp(platform::Key key) {
    // Let go also when the button grayed meanwhile: the motion it started stops.
    if (const int id = DirectionButtonOf(key)) OnButtonMouse(id, platform::ButtonAction::Released);
}

void TelescopeControl::OnChar(char c) {
    if (c == 'R') {
        // The instrument panel's "Take Reading".
        if (Instrument == nullptr) return;
        if (!Instrument->Button(resources::instrument::BnTakeReading).Enabled) {
            platform::Beep();
            return;
        }
        Instrument->OnButton(resources::instrument::BnTakeReading);
        return;
    }
    const int id = ButtonOfChar(c);
    if (id == 0) return;
    if (!Button(id).Enabled) {
        platform::Beep();
        return;
    }
    OnButton(id);
}

}  // namespace observatory
