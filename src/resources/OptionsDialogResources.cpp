/*
 * Builds three dialog templates by appending controls, one call after another, to the Controls of
 * a DialogTemplate that is then returned by value. Two helpers place a label and its edit field
 * together, side by side or stacked, so a field's position follows from its label's. Control
 * numbers come from OptionsDialogIds.h, apart from 1 and 2 on the Ok and Cancel buttons. Positions
 * are plain numbers, so moving a row means checking its neighbours and the template's height by
 * hand.
 */
#include "resources/OptionsDialogResources.h"

#include <array>
#include <string>

#include "resources/DialogControls.h"
#include "resources/OptionsDialogIds.h"

namespace resources {

using platform::DialogTemplate;

namespace {

// A label beside its edit field, the label's text level with the field's.
void LabelledEdit(DialogTemplate& d, const std::string& label, int id, int x, int labelWidth, int y, int width,
                  unsigned style = platform::StyleNone) {
    d.Controls.push_back(Label(label, x, y + 5, labelWidth));
    // The field starts 4 units after the label ends: x 16 and label width 184 put it at 204, and
    // rows that share both values line up there.
    d.Controls.push_back(Edit(id, x + labelWidth + 4, y, width, style));
}

// A label above its edit field.
void StackedEdit(DialogTemplate& d, const std::string& label, int id, int x, int y, int labelWidth, int width) {
    d.Controls.push_back(Label(label, x, y, labelWidth));
    // The 20 units between the two tops leave room for the label, which may be wider than the
    // field, as with the telescope numbers (190 over 100).
    d.Controls.push_back(Edit(id, x, y + 20, width));
}

}  // namespace

// Numbers down the left, switches down the right, the buttons across the foot; the controls in
// the order the instructor fills them in.
DialogTemplate StartupDialog() {
    DialogTemplate d{"STARTUP", "Startup Parameters/Options", 556, 394, {}};
    constexpr int labelWidth = 184;
    LabelledEdit(d, "UT - Local Time (Hrs)", IdUtOffset, 16, labelWidth, 16, 60);
    LabelledEdit(d, "Base Magnitude", IdBaseMagnitude, 16, labelWidth, 48, 80);
    LabelledEdit(d, "Sky Magnitude", IdSkyMagnitude, 16, labelWidth, 80, 80);
    LabelledEdit(d, "Base Photon Count", IdBasePhotonCount, 16, labelWidth, 112, 80);
    LabelledEdit(d, "Timer Wait (1-1000 ms)", IdTimerWait, 16, labelWidth, 144, 60);
    d.Controls.push_back(GroupBox("Wavelength Range (Angstroms)", 10, 178, 310, 64));
    // Both fields share one row inside the frame, which spans x 10 to 320. Start's field runs from
    // 86 to 156, and End's begins at 164 + 36 + 4 = 204, in line with the column of fields above.
    LabelledEdit(d, "Start", IdWavelengthStart, 22, 60, 204, 70);
    LabelledEdit(d, "End", IdWavelengthEnd, 164, 36, 204, 70);
    LabelledEdit(d, "Table # (4 Chrs)", IdTableNumber, 16, labelWidth, 254, 60);
    LabelledEdit(d, "Password", IdNewPassword, 16, labelWidth, 286, 120, platform::Password);
    d.Controls.push_back(Label("16 Chrs Max, Case Sensitive", 204, 314, 240));
    const std::array<const char*, 7> switches = {
        "Login Required",           " \"Difference\" Option",  "Spectral Line Table", "Use Small Help Font",
        "Restrict Telescope Access", "Restrict File Access", "Show Magnitudes",
    };
    for (std::size_t i = 0; i < switches.size(); ++i) {
        const int row = static_cast<int>(i);
        // The number and the row both come from the index, so the captions must stay in the order
        // of the consecutive ids 350 to 356: index 4 gives IdRestrictTelescopeAccess (354) at y
        // 136.
        d.Controls.push_back(CheckBox(IdLoginRequired + row, switches[i], 340, 16 + 30 * row, 200));
    }
    d.Controls.push_back(Button(1, "&Ok", 42, 350, 100, true));
    d.Controls.push_back(Button(IdFilesButton, "&Files...", 166, 350, 100));
    d.Controls.push_back(Button(IdScopesButton, "&Scopes...", 290, 350, 100));
    d.Controls.push_back(Button(2, "&Cancel", 414, 350, 100));
    return d;
}

// The directory on top, the short file names in two columns, the long paths below them.
DialogTemplate FileNameOptions() {
    DialogTemplate d{"STARTUP2", "File Name Options", 560, 454, {}};
    constexpr int labelWidth = 130;
    LabelledEdit(d, "Directory Path", IdDataDirectory, 16, labelWidth, 16, 394);
    struct Name {
        const char* Label;
        int Id;
    };
    // The ids do not follow the screen order (310 comes before 309), so each is stored beside its
    // caption instead of being computed.
    const std::array<Name, 13> names = {{
        {"256-Color Logo", IdLogoBitmap256},
        {"16-Color Logo", IdLogoBitmap16},
        {"256-Color Title", IdTitleBitmap256},
        {"16-Color Title", IdTitleBitmap16},
        {"Star Fields List", IdStarFieldsList},
        {"Spectra Index List", IdSpectraIndexList},
        {"Atlas Files List", IdAtlasFilesList},
        {"Spectral Line List", IdSpectralLineList},
        {"Unknowns List", IdUnknownsList},
        {"Main Help List", IdMainHelpList},
        {"Classify Help List", IdClassifyHelpList},
        {"User Help File", IdUserHelpFile},
        {"Reminder File", IdReminderFile},
    }};
    constexpr int rows = 7;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        const Name& name = names[static_cast<std::size_t>(i)];
        // The first seven entries go left and the rest right: index 9, the main help list, lands
        // at x 290 and y 56 + 32 * 2 = 120. Two columns hold 14 entries; a fifteenth would cover
        // the one at index 7.
        LabelledEdit(d, name.Label, name.Id, i < rows ? 16 : 290, labelWidth, 56 + 32 * (i % rows), 120);
    }
    d.Controls.push_back(
        Label("Spreadsheet program file (.EXE or .PIF).  Full file name must include path.", 16, 290, 528));
    d.Controls.push_back(Edit(IdSpreadsheetProgram, 16, 310, 528));
    StackedEdit(d, "Log File - name may include path.", IdLogFile, 16, 346, 528, 528);
    d.Controls.push_back(Button(1, "&Ok", 160, 410, 100, true));
    d.Controls.push_back(Button(2, "&Cancel", 300, 410, 100));
    return d;
}

// One frame per telescope: name and site, then the numbers in three columns, so that the same
// field of each telescope stands in the same column.
DialogTemplate TelescopeParameters() {
    DialogTemplate d{"Scope_Params", "Telescope Parameters", 640, 576, {}};
    // Columns are 202 apart, which leaves 12 units between labels 190 wide.
    constexpr std::array<int, 3> column = {24, 226, 428};
    constexpr int numberWidth = 100;
    const auto nameAndSite = [&](int telescope, int y) {
        StackedEdit(d, "Name (0-38 chars)", ScopeField(telescope, ScopeName), 24, y, 290, 290);
        StackedEdit(d, "Site (0-35 chars)", ScopeField(telescope, ScopeSite), 326, y, 290, 290);
    };
    const auto number = [&](int telescope, int field, const char* label, int col, int y) {
        StackedEdit(d, label, ScopeField(telescope, field), column[static_cast<std::size_t>(col)], y, 190, numberWidth);
    };

    d.Controls.push_back(GroupBox("0.4m (16\") Telescope (default - always available)", 10, 10, 620, 130));
    nameAndSite(0, 34);
    // This telescope gets no availability, allocation or wait fields; its two factors use columns
    // 1 and 2, as they do in the frames below.
    number(0, ScopeScopeFactor, "Scope Factor (mags)", 1, 84);
    number(0, ScopeFinderFactor, "Finder Factor (mags)", 2, 84);

    const std::array<const char*, 2> titles = {"1m (40\") Telescope", "4m (160\") Telescope"};
    for (int telescope = 1; telescope <= 2; ++telescope) {
        // Frames are 180 high and start 190 apart, at 150 and 340, so the second ends at 520,
        // above the buttons at 536.
        const int top = 150 + 190 * (telescope - 1);
        d.Controls.push_back(GroupBox(titles[static_cast<std::size_t>(telescope - 1)], 10, top, 620, 180));
        nameAndSite(telescope, top + 24);
        number(telescope, ScopeAvailability, "Availability (0.0-1.0)", 0, top + 74);
        number(telescope, ScopeMinAlloc, "Min Alloc (1-255)", 1, top + 74);
        number(telescope, ScopeMaxAlloc, "Max Alloc (1-255)", 2, top + 74);
        number(telescope, ScopeReapplyWait, "Reapply Wait (1-255 min)", 0, top + 124);
        number(telescope, ScopeScopeFactor, "Scope Factor (mags)", 1, top + 124);
        number(telescope, ScopeFinderFactor, "Finder Factor (mags)", 2, top + 124);
    }
    d.Controls.push_back(Button(1, "&Ok", 200, 536, 100, true));
    d.Controls.push_back(Button(2, "&Cancel", 340, 536, 100));
    return d;
}

}  // namespace resources
