/*
 * Lays out the classification window and sends its menu commands and buttons to the methods that
 * carry them out. The constructor fixes the geometry and creates the buttons; SetupWindow then
 * takes the canvas and sets the menu to match the options, and must run before Redraw or
 * ChooseDisplay, which draw through WindowDC. Paint, Redraw and ChooseDisplay clear the readouts
 * before drawing the plots, so that no reading outlasts the picture it was taken from. On
 * destruction the owner's pointer to the window is cleared.
 */
#include "classification/SpClassificationWindow.h"

#include "accounting/LoginRecord.h"
#include "options/ExerciseOptions.h"
#include "classification/PanFactorDialog.h"
#include "classification/SpTblWindow.h"
#include "foundation/FileNames.h"
#include "foundation/FixedText.h"
#include "help/HelpCommands.h"
#include "platform/Canvas.h"
#include "platform/MessageBox.h"
#include "resources/ClassifyCommandIds.h"
#include "results/PrintResults.h"
#include "results/RecordCommands.h"
#include "results/SaveCommands.h"
#include "results/SpreadsheetCommand.h"

namespace classification {

using namespace resources::classify;

namespace {

constexpr int ButtonWidth = 65;
constexpr int PanButtonWidth = 45;
constexpr int DifferenceButtonWidth = 95;
constexpr int ButtonHeight = 25;
constexpr platform::Point LampCentre{583, 335};
// A display whose palette query gives no more entries than this has no palette for the photo grays.
constexpr int PaletteQuery = 20;
constexpr int FixedColours = 16;

struct Caption {
    int X;
    int Y;
    const char* Text;
};
// Apart from the wavelength title these are plain client coordinates, as is LampCentre, while the
// buttons are placed from the plot's edges. If the plot changes size, the buttons follow and these
// have to be moved by hand.
constexpr Caption Captions[] = {
    {540, 20, "Standards"}, {560, 120, "Zoom"},      {WavelengthTitleAt.X, WavelengthTitleAt.Y, WavelengthTitle},
    {130, 410, "Measured"}, {310, 410, "Intensity"}, {460, 410, "Display"},
};

}  // namespace

// The address of ownerSlot is kept until OnDestroy, so the variable it refers to must live at
// least as long as the window. The channel count is accepted but has no effect here.
SpClassificationWindow::SpClassificationWindow(platform::Window* parent, const std::string& title,
                                               platform::Window*& ownerSlot, std::int16_t rangeStart,
                                               std::int16_t rangeEnd, int /*channelCount*/, bool differenceOption,
                                               bool lineTableOption, const accounting::LoginRecord& login,
                                               const app::ExerciseOptions& options)
    : platform::Window(parent, title), Results(login, options), Options(options), Login(login), OwnerSlot(&ownerSlot) {
    Attr.Style = platform::StylePopup | platform::StyleCaption | platform::StyleSysMenu | platform::StyleThickFrame |
                 platform::StyleMinimizeBox | platform::StyleDoubleClicks;
    Attr.Client = platform::Rect::FromSize(0, 0, ClientWidth, ClientHeight);
    Attr.MenuName = "SPCL_MENU";
    Attr.ClassName = "SpClassificationWindow";
    Attr.IconName = "SPEC_ICON";
    Attr.Background = platform::LightGray;
    ClientClip = platform::Rect{0, 0, ClientWidth, ClientHeight};

    PlotLeft = 30;
    PlotRight = static_cast<std::int16_t>(PlotLeft + PlotColumns);
    PlotTop = 10;
    // Three bands of equal height are stacked without a gap, the bottom of one being the top of
    // the next: the edges lie at 10, 10 + BandHeight, 10 + 2 x BandHeight and 10 + 3 x BandHeight.
    TopBandBottom = static_cast<std::int16_t>(PlotTop + BandHeight);
    MiddleBandBottom = static_cast<std::int16_t>(TopBandBottom + BandHeight);
    MiddleBandTop = static_cast<std::int16_t>(PlotTop + BandHeight);
    PlotBottom = static_cast<std::int16_t>(MiddleBandBottom + BandHeight);
    BottomBandTop = static_cast<std::int16_t>(MiddleBandTop + BandHeight);
    PlotClip = platform::Rect{PlotLeft, PlotTop, PlotRight + 1, PlotBottom + 1};

    const auto button = [this](int id, const char* text, int x, int y, int width) {
        AddButton(id, text, platform::Rect::FromSize(x, y, width, ButtonHeight));
    };
    button(BnUp, "Up", PlotRight + 20, PlotTop + 30, ButtonWidth);
    button(BnDown, "Down", PlotRight + 20, PlotTop + 60, ButtonWidth);
    button(BnIn, "In", PlotRight + 20, PlotTop + 130, ButtonWidth);
    button(BnOut, "Out", PlotRight + 20, PlotTop + 160, ButtonWidth);
    button(BnPanLeft, "<-", PlotRight + 5, PlotTop + 190, PanButtonWidth);
    button(BnPanRight, "->", PlotRight + 55, PlotTop + 190, PanButtonWidth);
    button(BnReset, "Reset", PlotRight + 20, PlotTop + 220, ButtonWidth);
    if (differenceOption) {
        button(BnDifference, "Difference", PlotRight + 5, BottomBandTop + 40, DifferenceButtonWidth);
        // The lamp exists only with the difference option, so the later tests of DifferenceLamp
        // are tests of that option too.
        DifferenceLamp.emplace(*this, LampCentre);
    }

    DifferenceAllowed = differenceOption;
    LineTableAllowed = lineTableOption;
    RangeStart = rangeStart;
    RangeEnd = rangeEnd;
    // The first view is the whole range, so the range has to be stored before this call.
    SetView(RangeStart, RangeEnd);
}

void SpClassificationWindow::SetupWindow() {
    WindowDC = &OwnCanvas();
    platform::Menu& menu = *GetMenu();
    // A reply of 16 entries disables both displays that use grays, one of 17 leaves them as the
    // menu has them. The trace display needs no palette and stays available.
    if (platform::CurrentHost().SystemPaletteEntries(PaletteQuery) <= FixedColours) {
        menu.EnableCommand(CmPhoto, false);
        menu.EnableCommand(CmCombined, false);
    }
    if (!LineTableAllowed) menu.EnableCommand(CmLineTable, false);
    // The item is only ever switched on here; without a spreadsheet program it keeps the state the
    // menu gave it.
    if (!Options.SpreadsheetProgram.empty()) menu.EnableCommand(CmSpreadsheet, true);
    if (DifferenceLamp) DifferenceLamp->Switch(false);
    GraySystemClose();
    Ready = true;
    EnableZoomedButtons(false);

    // Saved results are offered last, when the menu, lamp and buttons are already in their
    // starting state.
    results::OfferSavedResults(Results, {ResultsFileName, ResultsFileExisted, ResultsLoaded});
}

void SpClassificationWindow::Paint(platform::Canvas& canvas) {
    canvas.FillRect(ClientClip, platform::LightGrayBrush);
    // Transparent text lets the gray just filled show behind the captions. The former mode is put
    // back before the lamp and the plots are drawn, so they do not depend on the captions.
    const platform::BackgroundMode mode = canvas.SetBackgroundMode(platform::BackgroundMode::Transparent);
    for (const Caption& c : Captions) canvas.TextOut(c.X, c.Y, c.Text);
    canvas.SetBackgroundMode(mode);
    if (DifferenceLamp) DifferenceLamp->Draw(canvas);
    ClearReadouts();
    DrawPlots(canvas);
}

void SpClassificationWindow::Redraw() {
    // The former cursor is restored rather than the arrow: a caller that has set the hourglass
    // itself, as SpAtlasWindow::Select does around its owner's Redraw, keeps it until its own work
    // is done.
    const platform::CursorKind before = platform::SetCursor(platform::CursorKind::Hourglass);
    // A new unknown or standard: the readouts told of spectra no longer shown.
    ClearReadouts();
    DrawPlots(*WindowDC);
    platform::SetCursor(before);
}

// The command must be one of the three display commands, for the mode is computed from it without
// a check: 103 gives mode 2. OnCommand passes no others.
void SpClassificationWindow::ChooseDisplay(int command) {
    // Commands 101 to 103 choose modes 0 to 2.
    DisplayMode = static_cast<std::uint8_t>(command - CmTrace);
    platform::Menu& menu = *GetMenu();
    // The three items act as one group, with exactly the chosen one checked.
    for (int c : {CmTrace, CmPhoto, CmCombined}) menu.CheckCommand(c, c == command);
    const bool trace = DisplayMode == TraceMode;
    menu.EnableCommand(CmEquivalentWidth, trace);
    // Without the option the button was never created, so it must not be addressed.
    if (DifferenceAllowed) EnableButton(BnDifference, trace);
    // Continuum marks can only be set on traces.
    if (!trace && LineMarked) ClearMarks();
    // The intensity readout reads another thing in another display.
    ClearReadouts();
    DrawPlots(*WindowDC);
}

void SpClassificationWindow::OnCommand(int command) {
    switch (command) {
        case CmProgramList: ProgramListCommand(); break;
        case CmNextOnList: NextOnList(); break;
        case CmSavedSpectra: SavedSpectra(); break;
        case CmOwnSpectrum: OwnSpectrum(); break;
        case CmAtlas: AtlasCommand(); break;
        case CmTrace:
        case CmPhoto:
        case CmCombined: ChooseDisplay(command); break;
        case CmPanFactor: RunPanFactorDialog(this, PanFactor); break;
        case CmLineTable: OpenLineTable(); break;
        case CmEquivalentWidth: MeasureEquivalentWidth(); break;
        case CmHelp:
            help::RunTopicList(*this, HelpList,
                               {Options.DataDirectory, Options.ClassifyHelpList, Options.SmallHelpFont, true});
            break;
        case CmRecord: RecordUnknown(); break;
        case CmReview: results::ReviewCommand(this, Results); break;
        // These are the same three fields that SetupWindow gave to OfferSavedResults, so saving
        // works from the file state known since the start.
        case CmSaveToFile: results::SaveCommand(Results, {ResultsFileName, ResultsFileExisted, ResultsLoaded}); break;
        // The printing box is this window's, not the main window's as the exercise has it: this window
        // covers the main window, and a box owned by that would stand behind it.
        case CmPrint: results::PrintCommand(this, Results); break;
        case CmExport: ExportPlots(); break;
        case CmSpreadsheet: results::SpreadsheetCommand(Options.SpreadsheetProgram, SpreadsheetInstance); break;
        case CmBack: Back(); break;
        default: break;
    }
}

void SpClassificationWindow::RecordUnknown() {
    // A record can be made with no unknown spectrum loaded; NoMagnitude then takes the place of
    // its magnitude.
    const float magnitude = Unknown ? static_cast<float>(Unknown->Magnitude) : results::NoMagnitude;
    results::RecordCommand(this, Results, UnknownName, magnitude);
}

// Leaving only minimises the window, so the spectra, view and results it holds are still there on
// return. If ConfirmBack declines, nothing changes.
void SpClassificationWindow::Back() {
    if (!results::ConfirmBack(Results)) return;
    Minimize();
    // Back goes to the main window, also when the student had minimised it before coming here:
    // else no window of the program would be left on the screen.
    if (Parent() != nullptr) {
        Parent()->Show();
        Parent()->Activate();
    }
}

void SpClassificationWindow::OnButton(int id) {
    switch (id) {
        case BnUp: StepStandard(-1); break;
        case BnDown: StepStandard(1); break;
        case BnIn: ZoomIn(); break;
        case BnOut: ZoomOut(); break;
        case BnReset: ResetView(); break;
        case BnPanLeft: PanLeft(); break;
        case BnPanRight: PanRight(); break;
        case BnDifference: ToggleDifference(); break;
        default: break;
    }
}

// The table is created at the first request and shown again at later ones, so its line list is
// named only once.
void SpClassificationWindow::OpenLineTable() {
    if (LineTableWindow == nullptr) {
        // Directory and list name are cut separately, so a long directory takes no room from the
        // list name, and the joined text can be up to twice LineListNameLength.
        const std::string name = foundation::CutText(Options.DataDirectory, LineListNameLength) +
                                 foundation::CutText(Options.SpectralLineList, LineListNameLength);
        // AddChild takes over ownership; LineTableWindow only points to the child and must not be
        // deleted here.
        LineTableWindow = AddChild(std::make_unique<SpTblWindow>(*this, name));
    }
    LineTableWindow->Show();
}

void SpClassificationWindow::MarkNearestLine() {
    // Until the table has been opened there is no row to select, and the cursor's wavelength is
    // ignored.
    if (LineTableWindow != nullptr) LineTableWindow->SelectRow(LineTableWindow->NearestLine(CursorWavelength));
}

void SpClassificationWindow::OnMessage(int message) {
    // Passing the message on as CmHelp gives it the same topic list as the menu item.
    if (message == platform::MsgHelpTopics) OnCommand(CmHelp);
}

void SpClassificationWindow::OnDestroy() {
    // Clearing the owner's variable tells it that the window is gone and keeps it from using a
    // dangling pointer. OwnerSlot is then dropped as well, so a second call would not write to the
    // variable again, which might by then hold a new window.
    if (OwnerSlot != nullptr) *OwnerSlot = nullptr;
    OwnerSlot = nullptr;
}

}  // namespace classification
