#include <algorithm>

#include "platform/Resources.h"
#include "resources/DialogControls.h"
#include "resources/HelpResources.h"
#include "resources/MeasureResources.h"
#include "resources/ObservatoryDialogs.h"

namespace platform {

namespace {

using namespace resources;

DialogTemplate Login() {
    DialogTemplate d{"LOGIN", "Student Accounting", 440, 250, {}};
    d.Controls.push_back(Label("Enter Student Name(s)  (firstname...lastname)", 16, 12, 408));
    for (int i = 0; i < 4; ++i) {
        const int y = 44 + 32 * i;
        d.Controls.push_back(Label("Student # " + std::to_string(i + 1) + ":", 16, y + 2, 170));
        d.Controls.push_back(Edit(1011 + i, 190, y, 234));
    }
    d.Controls.push_back(Label("Laboratory Table Number:", 16, 174, 170));
    d.Controls.push_back(Edit(1015, 190, 172, 70));
    d.Controls.push_back(Button(1, "&OK", 175, 210, 90, true));
    return d;
}

DialogTemplate PasswordDialog(std::string name, std::string caption, std::string label) {
    DialogTemplate d{std::move(name), std::move(caption), 320, 110, {}};
    d.Controls.push_back(Label(std::move(label), 16, 22, 120));
    d.Controls.push_back(Edit(101, 140, 20, 164, platform::Password));
    d.Controls.push_back(Button(1, "&Ok", 50, 66, 90, true));
    d.Controls.push_back(Button(2, "&Cancel", 180, 66));
    return d;
}

DialogTemplate About() {
    DialogTemplate d{"HELP_ABOUT", "About This Exercise", 300, 190, {}};
    d.Controls.push_back(Icon("ICON_1", 134, 12));
    d.Controls.push_back(Label("Quellwort", 0, 54, 300, 20, AlignCenter));
    d.Controls.push_back(Label("Spectral Classification Exercise", 0, 78, 300, 20, AlignCenter));
    d.Controls.push_back(Text(101, 0, 102, 300, 20, AlignCenter));
    d.Controls.push_back(Button(1, "&OK", 105, 144, 90, true));
    return d;
}

DialogTemplate SpectrumId() {
    DialogTemplate d{"STARID_DLG", "Spectrum ID", 260, 140, {}};
    d.Controls.push_back(Label("Enter Number/ID of Star.", 0, 14, 260, 20, AlignCenter));
    d.Controls.push_back(Label("(1-3 Characters)", 0, 36, 260, 20, AlignCenter));
    d.Controls.push_back(Edit(101, 95, 62, 70));
    d.Controls.push_back(Button(1, "&OK", 30, 100, 90, true));
    d.Controls.push_back(Button(2, "&Cancel", 140, 100));
    return d;
}

// The atlases have long display names: a wide list with the buttons below it.
DialogTemplate AtlasSelect() {
    DialogTemplate d{"ATLAS_SELECT", "Select Spectral Atlas", 282, 162, {}};
    d.Controls.push_back(ListBox(101, 16, 12, 250, 96));
    d.Controls.push_back(Button(1, "&Ok", 41, 120, 90, true));
    d.Controls.push_back(Button(2, "&Cancel", 151, 120));
    return d;
}

// Spectrum names are short: a tall narrow list with the buttons beside it.
DialogTemplate SpectraSelect() {
    // Wide enough for the caption in the frame's title bar.
    DialogTemplate d{"SPECTRA_SELECT", "Select Spectrum to Classify", 320, 196, {}};
    d.Controls.push_back(ListBox(101, 16, 12, 180, 172));
    d.Controls.push_back(Button(1, "&Ok", 216, 12, 88, true));
    d.Controls.push_back(Button(2, "&Cancel", 216, 50, 88));
    return d;
}

DialogTemplate PanFactor() {
    DialogTemplate d{"PANFCTR_DLG", "Set Pan Factor", 320, 170, {}};
    d.Controls.push_back(Label("Enter fraction of visible screen to shift left or right each time a Pan button  "
                               "(\"<-\" or \"->\") is pressed.",
                               16, 12, 288, 60));
    d.Controls.push_back(Label("(0.0 < n <= 1.0)", 16, 80, 150));
    d.Controls.push_back(Edit(101, 180, 78, 70));
    d.Controls.push_back(Button(1, "&Ok", 50, 126, 90, true));
    d.Controls.push_back(Button(2, "&Cancel", 180, 126));
    return d;
}

}  // namespace

const std::vector<DialogTemplate>& AllDialogResources() {
    static const std::vector<DialogTemplate> dialogs = {
        Login(),
        PasswordDialog("PW_Dialog", "Password Required!", "Enter Password:"),
        PasswordDialog("PWConf_Dialog", "Confirm Password Change", "New Password:"),
        About(),
        SpectrumId(),
        AtlasSelect(),
        SpectraSelect(),
        PanFactor(),
        resources::CoordinatesDialog(),
        resources::FieldSelectDialog(),
        resources::HelpListDialog(),
        resources::HelpSearchDialog(),
        resources::EquivalentWidthDialog(),
    };
    return dialogs;
}

const DialogTemplate& DialogResource(std::string_view name) {
    const auto& dialogs = AllDialogResources();
    auto it = std::find_if(dialogs.begin(), dialogs.end(), [name](const DialogTemplate& d) { return d.Name == name; });
    if (it == dialogs.end()) throw ResourceError("no dialog resource \"" + std::string(name) + "\"");
    return *it;
}

}  // namespace platform
