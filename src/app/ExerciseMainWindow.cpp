#include "app/ExerciseMainWindow.h"

#include <iterator>

#include "accounting/LoginDialog.h"
#include "options/PasswordCode.h"
#include "options/PasswordDialog.h"
#include "foundation/DibImage.h"
#include "foundation/FileNames.h"
#include "foundation/FixedText.h"
#include "foundation/NumberText.h"
#include "foundation/TextCase.h"
#include "help/AboutDialog.h"
#include "help/HelpCommands.h"
#include "help/Reminder.h"
#include "observatory/FieldSelectDialog.h"
#include "observatory/ObservingTexts.h"
#include "observatory/TimeAllocation.h"
#include "options/StartupDialog.h"
#include "platform/DrawDib.h"
#include "platform/MessageBox.h"
#include "resources/CommandIds.h"

namespace app {

using namespace resources;
using platform::MessageBox;

namespace {

constexpr const char* MainTitle = "ORVE Exercise - Stellar Spectra";
constexpr const char* QuitCaption = "** Exercise Finished? **";

// The menu commands and the timer of each restricted telescope, by telescope number.
struct TelescopeTime {
    int Request;
    int Access;
    int Timer;
};
constexpr TelescopeTime TimeOf[3] = {{0, CmAccess04, 0},
                                     {CmRequest10, CmAccess10, ExerciseMainWindow::ReapplyTimer1m},
                                     {CmRequest40, CmAccess40, ExerciseMainWindow::ReapplyTimer4m}};

bool IsRestricted(std::uint8_t k) { return k == 1 || k == 2; }

}  // namespace

ExerciseMainWindow::ExerciseMainWindow(AppSettings& settings, foundation::RandomGenerator& random)
    : Window(nullptr, MainTitle), Settings(settings), Random(random) {
    Settings.SetGenericDefaults();
    Attr.Style = platform::StylePopup | platform::StyleCaption | platform::StyleSysMenu | platform::StyleThickFrame |
                 platform::StyleMinimizeBox;
    Attr.Client = Settings.MainRect;
    Attr.MenuName = Settings.MenuName;
    Attr.IconName = "ICON_1";
    Attr.Background = platform::White;
}

ExerciseMainWindow::~ExerciseMainWindow() {
    if (Created()) platform::SetCursor(SavedCursor);
}

void ExerciseMainWindow::SetupWindow() {
    CreateOptionsStore();
    for (int i = 1; i <= accounting::NameCount; ++i) Login.SetName(i, "");
    Login.SetTableNumber(Options->TableNumber);
    if (!Options->LoginRequired) GetMenu()->EnablePosition(Settings.RunMenuPosition, true);
    LoggedIn = false;
    SkyView = nullptr;
    TelescopeControl = nullptr;
    Instrument = nullptr;
    Log.reset();
    Mode = DisplayMode::Logo;
    foundation::Today(platform::SystemClock(), Clock);
    SavedCursor = platform::SetCursor(platform::CursorKind::Arrow);
    // The exercise is left only through Quit.
    GraySystemClose();
}

void ExerciseMainWindow::CreateOptionsStore() {
    Store = app::CreateOptionsStore(Settings.VersionText, Settings.OptionsFileName);
    Options = &Store->Options();
}

void ExerciseMainWindow::CheckList(const std::string& listName, const std::string& firstLine) {
    const std::string path = Options->DataDirectory + listName;
    int result = foundation::IoNoName;
    if (!listName.empty()) {
        std::FILE* file = nullptr;
        result = foundation::OpenForReading(path, file);
        foundation::FileHandle closer(file);
    }
    if (result == foundation::IoSuccess) return;
    MessageBox(firstLine + "\r\n" + foundation::ResolveFileName(path) + "\r\nIOResult = " +
                   foundation::IoResultText(result) + "\r\nExercise Will Terminate!",
               "File Error", platform::MbOk | platform::MbIconExclamation);
    platform::ExitProgram(platform::ExitFileError);
}

void ExerciseMainWindow::StartExercise() {
    CheckList(Options->StarFieldsList, "Cannot Access File List");
    if (!LoggedIn) {
        Login.SetName(1, accounting::DemonstrationName);
        Login.SetFileStem(accounting::DemonstrationStem);
        LoggedIn = true;
    }
    Log = std::make_unique<accounting::StudentLog>(std::string(accounting::SpectraProgramId), Options->LogFile, &Login);
    Log->WriteLogin();

    platform::SetCursor(platform::CursorKind::Hourglass);
    platform::Menu& menu = *GetMenu();
    menu.EnablePosition(Settings.RunMenuPosition, true);
    menu.EnableCommand(CmLogIn, false);
    if (Options->RestrictTelescopeAccess) {
        menu.EnableCommand(CmAccess10, false);
        menu.EnableCommand(CmAccess40, false);
    } else {
        menu.EnableSubPosition(Settings.TelescopeMenuPosition, 0, false);
    }
    menu.DrawMenuBar();

    Mode = DisplayMode::Title;
    Paint(OwnCanvas());
    Random.SeedFromTime(platform::SystemClock().Now());
    platform::SetCursor(platform::CursorKind::Arrow);
}

void ExerciseMainWindow::LogIn() {
    accounting::RunLogin(this, Login);
    if (foundation::EqualsIgnoringCase(Login.Name1(), "Instructor")) {
        const std::string password = DecodePassword(Options->PasswordCode, Options->PasswordLength);
        if (AskInstructorPassword(this, password)) {
            if (password == DefaultPassword()) WarnOfDefaultPassword();
            OpenOptionsDialog();
        }
    }
    LoggedIn = true;
    StartExercise();
}

// The build's default password is in the program and its manual for anyone to read: options
// guarded by it are guarded by nothing.
void ExerciseMainWindow::WarnOfDefaultPassword() {
    MessageBox("The password of this options file is the program's public default, printed in its "
               "README.\r\n\r\nChange it in the options dialog and save SPECOPTS.INI before students use "
               "the program; until then any student can change the options.",
               "Default Password", platform::MbOk | platform::MbIconExclamation);
}

void ExerciseMainWindow::OpenOptionsDialog() {
    options::RunOptionsDialog(this, *Store);
    Login.SetTableNumber(Options->TableNumber);
}

void ExerciseMainWindow::Quit() {
    int answer = 0;
    if (!Options->ReminderFile.empty()) {
        const std::string path = foundation::CutText(Options->DataDirectory + Options->ReminderFile, 92);
        answer = help::ShowReminder(path, QuitCaption, platform::MbOkCancel | platform::MbIconStop);
    }
    if (Options->ReminderFile.empty() || answer == 0 || answer == 3) {
        answer = MessageBox("Do You Really Want to Quit this Exercise?", QuitCaption,
                            platform::MbYesNo | platform::MbIconStop);
    }
    if (answer != platform::IdOk && answer != platform::IdYes) return;
    KillTimer(LocalTimeTimer);
    if (Log) Log->WriteLogout();
    if (SkyView != nullptr) SkyView->Destroy();
    Destroy();
}

void ExerciseMainWindow::OnCommand(int command) {
    switch (command) {
        case CmLogIn: LogIn(); break;
        case CmRun: Run(); break;
        case CmField: Field(); break;
        case CmAccess04: AccessTelescope(0); break;
        case CmAccess10: AccessTelescope(1); break;
        case CmAccess40: AccessTelescope(2); break;
        case CmRequest10: RequestTime(1); break;
        case CmRequest40: RequestTime(2); break;
        case CmQuit: Quit(); break;
        case CmAbout: help::AboutDialog(this, Settings.VersionText).Execute(); break;
        case CmOnHelp:
            help::ShowHelpFile(*this, Options->HelpFile, "Help - On Help", "No Help Available", "On Help",
                               Options->SmallHelpFont);
            break;
        case CmUserHelp:
            help::ShowHelpFile(*this, Options->UserHelpFile, "Help - User Help",
                               "No User Help Available for this Exercise", "User Help", Options->SmallHelpFont);
            break;
        case CmHelpTopics:
            help::RunTopicList(*this, HelpList,
                               {Options->DataDirectory, Options->MainHelpList, Options->SmallHelpFont, false});
            break;
        default: break;  // telescope time commands arrive with their windows
    }
}

void ExerciseMainWindow::OnTimer(int id) {
    if (id == LocalTimeTimer) RefreshLocalTime();
    if (id == ReapplyTimer1m) CountDownReapply(1);
    if (id == ReapplyTimer4m) CountDownReapply(2);
}

void ExerciseMainWindow::OnMessage(int message) {
    if (message == platform::MsgHelpTopics) {
        OnCommand(CmHelpTopics);
    } else if (message == platform::MsgChildDestroyed) {
        SkyView = nullptr;
    }
}

void ExerciseMainWindow::OnKeyDown(platform::Key key) {
    if (TelescopeControl != nullptr) TelescopeControl->OnKeyDown(key);
}

void ExerciseMainWindow::OnKeyUp(platform::Key key) {
    if (TelescopeControl != nullptr) TelescopeControl->OnKeyUp(key);
}

void ExerciseMainWindow::OnChar(char c) {
    if (TelescopeControl != nullptr) TelescopeControl->OnChar(c);
}

void ExerciseMainWindow::OpenTelescopeControl() {
    TelescopeControl =
        AddChild(std::make_unique<observatory::TelescopeControl>(this, *this, Settings, *Options, Random));
    TelescopeControl->Show();
    // The keys go to the telescope, whose panel then shows the focus.
    TelescopeControl->SetFocus();
}

void ExerciseMainWindow::OpenInstrumentPanel(std::unique_ptr<observatory::InstrumentPanel> panel) {
    Instrument = AddChild(std::move(panel));
    Instrument->Show();
}

void ExerciseMainWindow::Run() {
    if (!LoggedIn) StartExercise();
    platform::SetCursor(platform::CursorKind::Hourglass);
    EnableObservingMenus(true);
    GetMenu()->EnablePosition(Settings.RunMenuPosition, false);
    GetMenu()->DrawMenuBar();
    Mode = DisplayMode::Observing;
    OpenTelescopeControl();
    OpenInstrumentPanel(
        std::make_unique<observatory::InstrumentPanel>(this, *this, *TelescopeControl, Settings, *Options));
    OpenSkyView();
    ShowObservingDisplay();
    platform::SetCursor(platform::CursorKind::Arrow);
}

void ExerciseMainWindow::OpenSkyView() {
    SkyView = AddChild(std::make_unique<observatory::SkyView>(this, *TelescopeControl, Settings, *Options, Random));
    SkyView->Show();
}

void ExerciseMainWindow::ShowObservingDisplay() {
    Paint(OwnCanvas());
    RefreshLocalTime();
    SetTimer(LocalTimeTimer, LocalTimePeriodMs);
}

void ExerciseMainWindow::Field() {
    if (TelescopeControl == nullptr || SkyView == nullptr) return;
    if (TelescopeControl->DomeState != observatory::Dome::Open || !TelescopeControl->Tracking) {
        platform::Beep();
        MessageBox("Dome Must Be Open and Tracking On", "Open Dome!", platform::MbOk | platform::MbIconInformation);
        return;
    }
    observatory::StarFieldList& fields = SkyView->Fields;
    if (fields.IsEmpty()) return;
    const std::int16_t current = fields.CurrentFieldIndex;
    std::int16_t selection = current;
    if (!observatory::RunFieldSelect(this, fields, selection) || selection == current) return;
    const platform::CursorKind before = platform::SetCursor(platform::CursorKind::Hourglass);
    if (const observatory::StarField* field = fields.FieldAt(selection)) {
        TelescopeControl->SlewTo(field->RA, field->Dec);
    }
    platform::SetCursor(before);
}

void ExerciseMainWindow::AccessTelescope(std::uint8_t k) {
    if (TelescopeControl == nullptr || TelescopeControl->Telescope == k) return;
    platform::Menu& menu = *GetMenu();
    const int commands[] = {CmAccess04, CmAccess10, CmAccess40};
    for (std::uint8_t t = 0; t < std::size(commands); ++t) menu.CheckCommand(commands[t], t == k);
    Options->EffectiveBaseMagnitude = Options->BaseMagnitude + (k == 0 ? 0.0f : Options->Telescopes[k].ScopeFactor);
    TelescopeControl->Telescope = observatory::NoTelescope;
    TelescopeControl->ShowTelescopeName();
    TelescopeControl->SelectTelescope(k);
}

std::int16_t& ExerciseMainWindow::Allocation(std::uint8_t telescope) {
    return telescope == 2 ? Allocation4m : Allocation1m;
}

std::int16_t& ExerciseMainWindow::ReapplyCountdown(std::uint8_t k) {
    return k == 2 ? ReapplyCountdown4m : ReapplyCountdown1m;
}

void ExerciseMainWindow::RequestTime(std::uint8_t k) {
    const TelescopeParams& telescope = Options->Telescopes[k];
    platform::Menu& menu = *GetMenu();
    bool cancelled = false;
    if (!observatory::RequestGranted(telescope, Random)) {
        std::int16_t& countdown = ReapplyCountdown(k);
        countdown = telescope.ReapplyWaitMin;
        SetTimer(TimeOf[k].Timer, ReapplyPeriodMs);
        platform::Beep();
        MessageBox(observatory::RefusalText(k, telescope.Name, countdown), "Telescope Not Available",
                   platform::MbOk | platform::MbIconStop);
    } else {
        const std::int16_t readings = observatory::GrantedReadings(telescope, Random);
        if (MessageBox(observatory::AwardText(telescope.Name, readings), "Observing Time Awarded",
                       platform::MbOkCancel | platform::MbIconExclamation) == platform::IdOk) {
            Allocation(k) = readings;
            menu.EnableCommand(TimeOf[k].Access, true);
        } else {
            cancelled = true;
        }
    }
    if (!cancelled) menu.EnableCommand(TimeOf[k].Request, false);
    menu.DrawMenuBar();
}

void ExerciseMainWindow::CountDownReapply(std::uint8_t k) {
    std::int16_t& countdown = ReapplyCountdown(k);
    --countdown;
    // A wait of 0 minutes (an options file may hold one) ends at the first tick too; counted down
    // below 0, as the exercise has it, it would never end.
    if (countdown > 0) return;
    countdown = 0;
    KillTimer(TimeOf[k].Timer);
    GetMenu()->EnableCommand(TimeOf[k].Request, true);
    GetMenu()->DrawMenuBar();
    platform::Beep();
    MessageBox(observatory::ReapplyText(Options->Telescopes[k].Name), "Accepting Observing Requests",
               platform::MbOk | platform::MbIconInformation);
}

void ExerciseMainWindow::WithdrawAccess(std::uint8_t telescope) {
    if (!IsRestricted(telescope)) return;
    platform::Menu& menu = *GetMenu();
    menu.EnableCommand(TimeOf[telescope].Request, true);
    menu.CheckCommand(TimeOf[telescope].Access, false);
    menu.EnableCommand(TimeOf[telescope].Access, false);
    menu.DrawMenuBar();
}

void ExerciseMainWindow::EnableObservingMenus(bool enabled) {
    platform::Menu& menu = *GetMenu();
    menu.EnableCommand(CmField, enabled);
    menu.EnablePosition(Settings.TelescopeMenuPosition, enabled);
    menu.DrawMenuBar();
}

void ExerciseMainWindow::RefreshLocalTime() {
    foundation::ReadClock(platform::SystemClock(), Clock.Time);
    const std::string text = observatory::LocalTimeText(Clock.Time);
    platform::Canvas& dc = OwnCanvas();
    const platform::Font font = dc.SelectFont(platform::Font::FixedPitch);
    const platform::BackgroundMode mode = dc.SetBackgroundMode(platform::BackgroundMode::Opaque);
    const platform::Color background = dc.SetBackgroundColor(platform::LightGray);
    dc.TextOut(160, 355, text);
    dc.SelectFont(font);
    dc.SetBackgroundMode(mode);
    dc.SetBackgroundColor(background);
    DescribeDisplay();
}

void ExerciseMainWindow::DescribeDisplay() {
    if (Mode != DisplayMode::Observing) {
        SetAccessibleText(Mode == DisplayMode::Logo ? "The exercise's logo." : "The exercise's title picture.");
        return;
    }
    std::string text = "Observatory. ";
    if (TelescopeControl != nullptr && TelescopeControl->Telescope != observatory::NoTelescope) {
        text += Options->Telescopes[TelescopeControl->Telescope].Name + ". ";
    }
    SetAccessibleText(text + foundation::LongDate(Clock) + ". " + observatory::LocalTimeText(Clock.Time));
}

void ExerciseMainWindow::Paint(platform::Canvas& canvas) {
    DescribeDisplay();
    if (Mode == DisplayMode::Observing) {
        if (TelescopeControl != nullptr) TelescopeControl->PaintObservingDisplay(canvas, Clock);
        return;
    }
    PaintPicture(canvas);
}

void ExerciseMainWindow::PaintPicture(platform::Canvas& canvas) {
    const bool manyColours = platform::CurrentHost().SystemPaletteEntries(20) > 16;
    std::string path = Options->DataDirectory;
    if (Mode == DisplayMode::Logo) {
        path += manyColours ? Options->LogoBitmap256 : Options->LogoBitmap16;
    } else {
        path += manyColours ? Options->TitleBitmap256 : Options->TitleBitmap16;
        const platform::Rect& r = Settings.BackgroundRect;
        canvas.FillRect(r, platform::LightGrayBrush);
    }
    path = foundation::CutText(path, 92);
    foundation::DibImage picture;
    foundation::LoadDib(path, picture);
    if (!picture.Loaded) {
        MessageBox("Cannot Access File \r\n" + foundation::ResolveFileName(path) + "\r\nIOResult = " +
                       foundation::IoResultText(picture.IOResult),
                   "BMP File Error", platform::MbOk | platform::MbIconExclamation);
        return;
    }
    const platform::Rect& m = Settings.MainRect;
    platform::DrawDib(canvas, m.Left, m.Top, m.Width(), m.Height(), picture);
    foundation::FreeDib(picture);
}

}  // namespace app
