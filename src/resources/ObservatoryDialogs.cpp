#include "resources/ObservatoryDialogs.h"

#include <utility>

#include "resources/DialogControls.h"
#include "resources/ObservatoryIds.h"

namespace resources {

namespace obs = resources::observing;

// Two rows of three fields, each field followed by its unit.
platform::DialogTemplate CoordinatesDialog() {
    platform::DialogTemplate d{"COORDIN", "Set Telescope Coordinates", 420, 172, {}};
    d.Controls.push_back(Label("Move Telescope to:", 16, 12, 200));
    const auto row = [&d](const char* name, int y, const int (&ids)[3], const char* const (&units)[3]) {
        d.Controls.push_back(Label(name, 16, y + 2, 124));
        const int widths[3] = {40, 40, 60};
        int x = 140;
        for (int i = 0; i < 3; ++i) {
            d.Controls.push_back(Edit(ids[i], x, y, widths[i]));
            d.Controls.push_back(Label(units[i], x + widths[i] + 6, y + 2, 34));
            x += widths[i] + 46;
        }
    };
    row("Right Ascension", 48, {obs::IdRAHours, obs::IdRAMinutes, obs::IdRASeconds}, {"Hrs", "Min", "Sec"});
    row("Declination", 84, {obs::IdDecDegrees, obs::IdDecMinutes, obs::IdDecSeconds}, {"Deg", "'", "\""});
    d.Controls.push_back(Button(1, "&Ok", 100, 128, 90, true));
    d.Controls.push_back(Button(2, "&Cancel", 230, 128));
    return d;
}

// A line per field: its title and its centre.
platform::DialogTemplate FieldSelectDialog() {
    platform::DialogTemplate d{"FIELD_SELECT", "Select Star Field", 484, 262, {}};
    platform::ControlTemplate list = ListBox(obs::IdFieldList, 16, 12, 452, 196);
    list.Style |= platform::FixedPitch;
    d.Controls.push_back(std::move(list));
    d.Controls.push_back(Button(2, "&Cancel", 257, 222));
    d.Controls.push_back(Button(1, "&Ok", 137, 222, 90, true));
    return d;
}

}  // namespace resources
