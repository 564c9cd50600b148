#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Host.h"
#include "platform/Window.h"
#include "platform/scripted/TestPrinter.h"
#include "platform/scripted/VirtualClock.h"

namespace platform::scripted {

// A message box or dialog the test did not expect, or a script that left a dialog open.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown where the program would end at once; the test catches it and reads the code.
struct ProgramExit {
    int Code = 0;
};

struct ShownMessage {
    std::string Text;
    std::string Caption;
    unsigned Style = 0;
    int Answer = 0;
};

// What a dialog script does with a running dialog: type, tick, select and press, as a user would.
class DialogDriver {
public:
    explicit DialogDriver(Dialog& dialog) : dialog_(dialog) {}

    void Type(int id, const std::string& text) { dialog_.Type(id, text); }
    void Check(int id, bool checked) { dialog_.SetCheck(id, checked); }
    void Select(int id, int index);
    void DoubleClick(int id);
    // Presses a button: the dialog handles it as it would a click.
    void Press(int id);
    // Escape or the close box.
    void Escape() { Press(2); }

    std::string Text(int id) const { return dialog_.Control(id).Text; }
    Dialog& Target() { return dialog_; }

private:
    Dialog& dialog_;
};

// The test host: the program's windows exist but are shown nowhere. Message boxes are answered
// by caption and dialogs by resource name, from what the test queued; a virtual clock drives the
// timers and the time of day; window canvases are real rasters.
class ScriptedHost final : public Host {
public:
    using DialogScript = std::function<void(DialogDriver&)>;

    ScriptedHost();   // becomes the current host
    ~ScriptedHost() override;

    // Queues the answer to the next message box with this caption.
    void AnswerMessage(const std::string& caption, int answer);
    // Queues the script for the next run of this dialog.
    void ScriptDialog(const std::string& resourceName, DialogScript script);
    // The path the next file dialog of this caption gives; empty for a cancel.
    void AnswerOpenFile(const std::string& caption, const std::string& path);
    // The directories the file dialogs were opened in, in order.
    const std::vector<std::string>& OpenFileDirectories() const { return openFileDirectories_; }
    // Everything queued was used up (call at the end of a scenario).
    bool AllScriptsUsed() const;
    std::string UnusedScripts() const;

    // Queues what the user picks in the next save dialog; nothing is cancelling it.
    void AnswerSaveFile(std::optional<SaveFileAnswer> answer) { saveAnswers_.push_back(std::move(answer)); }
    // Every save dialog shown, in order, as the program asked for it.
    const std::vector<SaveFileQuestion>& SaveQuestions() const { return saveQuestions_; }

    // Runs the script at every handling of waiting messages while this modeless dialog is open; the
    // script is used up when the dialog closes.
    void ScriptModeless(const std::string& resourceName, DialogScript script);
    // The modeless dialogs open now, and all that were ever shown.
    const std::vector<Dialog*>& OpenModeless() const { return modeless_; }
    const std::vector<std::string>& ModelessShown() const { return modelessShown_; }

    // The printer the program finds, and what it printed.
    PrinterRecord& PrinterLog() { return printer_; }

    // Programs that exist and can be started, by the first word of a command line.
    void InstallProgram(const std::string& name) { installed_.push_back(name); }
    // The started program ends, as if the user closed it.
    void EndProgram(long process);
    // The words of every command line started, in order, with its process number.
    struct StartedProgram {
        std::vector<std::string> Words;
        long Process = 0;
        bool Running = true;
    };
    const std::vector<StartedProgram>& Programs() const { return programs_; }

    const std::vector<ShownMessage>& Messages() const { return messages_; }
    const std::vector<std::string>& DialogsRun() const { return dialogsRun_; }
    int BeepCount() const { return beeps_; }
    CursorKind Cursor() const { return cursor_; }
    // The window last brought to the front by the program or the user, or null.
    const Window* ActiveWindow() const { return active_; }
    void SetPaletteEntries(int entries) { paletteEntries_ = entries; }

    VirtualClock& Time() { return clock_; }
    // Moves the clock on, firing every timer that falls due on the way, in time order.
    void Advance(std::int64_t ms) { Advance(std::chrono::milliseconds(ms)); }
    void Advance(std::chrono::microseconds by);
    // As many system ticks on: the steps of a timer that runs at the tick (see Window.h).
    void AdvanceTicks(int ticks) { Advance(ticks * SystemTick); }
    // Handles what the window system would after a message: repaints asked for, windows to drop.
    void ProcessPending();
    // The window system asks the window to repaint, as after uncovering or restoring it.
    void Expose(Window& window);

    // A user's actions; each is followed by ProcessPending. Choosing a grayed menu entry or
    // clicking a grayed button is a script error, as the user could not do it.
    void Command(Window& window, int command);
    void Click(Window& window, int buttonId);
    // The mouse on a held button: pressed, released or double-clicked.
    void HeldButton(Window& window, int buttonId, ButtonAction action);
    enum class MouseAction { Down, Up, DoubleClick, Move };
    void Mouse(Window& window, MouseAction action, MouseButton button, Point at);
    void Restore(Window& window);
    // A key pressed while the window has the focus.
    void Press(Window& window, Key key);
    // The keyboard alone, as a user without a mouse works (ScriptedKeyboard.cpp). Keys go to what has
    // the focus inside the top-level window `top`: its client area, one of its enabled buttons, or a
    // child window's client area or button; Tab moves the focus on through them in that order.
    // Alt + the first key opens the entry of the menu bar with that mnemonic, the others choose down
    // its pop-ups. In a pop-up a letter several entries share highlights the next of them and "\r"
    // (Return) chooses it. A missing or grayed mnemonic, or one two entries of the bar share, is a
    // script error.
    void MenuKeys(Window& top, const std::string& keys);
    void Tab(Window& top, int times = 1);
    // The caption of the button with the focus; empty while a client area has it.
    std::string FocusedButton(Window& top);
    // The window whose client area or button has the focus.
    Window& FocusedWindow(Window& top) { return *Focus(top).Owner; }
    // Space on a button presses it (a held button for as long as Space is down); other keys go to
    // the window with the focus, the button's window for a button.
    void KeyDown(Window& top, Key key);
    void KeyUp(Window& top, Key key);
    void KeyStroke(Window& top, Key key);
    void SpaceDown(Window& top);
    void SpaceUp(Window& top);
    void Space(Window& top);
    // Typed letters, digits and punctuation, each a press and a release.
    void Type(Window& top, const std::string& keys);
    // The accessible texts a window was given, in order.
    const std::vector<std::string>& AccessibleTexts(const Window& window);

    // The user drags the sizing border to a client area of this size.
    void Resize(Window& window, int width, int height);
    // The window manager's title-bar buttons and Alt+F4. A close goes to the window, which decides;
    // while a dialog runs it is refused, as the toolkit refuses it for blocked windows. Minimising a
    // window without a minimise box is a script error.
    void WindowManagerClose(Window& window);
    void WindowManagerMinimize(Window& window);
    // The user moves the scroll bars to these positions.
    void Scroll(Window& window, int x, int y);
    // The mouse wheel over the window, `notches` away from the user (negative: towards).
    void Wheel(Window& window, int notches);
    // The user drags the window by its title bar: its frame's top left goes to `at`.
    void Drag(Window& window, Point at);

    bool LoopEnded() const { return loopEnded_; }
    int LoopCode() const { return loopCode_; }
    int PaintCount(const Window& window) const;
    // The updates of the screen a window's drawing made: one after each message that drew on it
    // (as the Qt host makes them), with the areas of the last one.
    struct ScreenUpdates {
        int Count = 0;
        std::vector<Rect> Last;
    };
    ScreenUpdates Updates(const Window& window) const;
    // How often the window's timer `id` has fired.
    int TimerTicks(const Window& window, int id) const;

    // Host
    std::unique_ptr<WindowPeer> CreatePeer(Window& window) override;
    int RunDialog(Dialog& dialog) override;
    int ShowMessageBox(const std::string& text, const std::string& caption, unsigned style) override;
    std::string AskOpenFileName(const Window* owner, const std::string& caption, const std::string& directory,
                                const std::string& filters) override;
    void Beep() override { ++beeps_; }
    CursorKind SetCursor(CursorKind cursor) override;
    int SystemPaletteEntries(int count) const override;
    Rect ScreenArea() const override { return screen_; }
    void SetScreenArea(const Rect& area) { screen_ = area; }
    const foundation::Clock& Clock() const override { return clock_; }
    std::unique_ptr<Canvas> CreateMemoryCanvas(int width, int height) override;
    void ShowModeless(Dialog& dialog) override;
    void CloseModeless(Dialog& dialog) override;
    void PumpMessages() override;
    std::unique_ptr<Printer> DefaultPrinter(const std::string& fallbackFile) override;
    long StartProgram(const std::string& commandLine) override;
    bool ProgramRunning(long process) override;
    std::unique_ptr<FigureCanvas> CreateFigure(int width, int height) override;
    std::optional<std::string> RenderFigure(const FigureCanvas& figure, FigureFormat format) override;
    std::optional<SaveFileAnswer> AskSaveFileName(const SaveFileQuestion& question) override;
    void DeleteLater(std::unique_ptr<Window> window) override;
    void EndMessageLoop(int code) override;
    [[noreturn]] void ExitProgram(int code) override;
    int Run() override;

private:
    friend class ScriptedPeer;
    struct Timer {
        Window* Owner;
        int Id;
        std::chrono::microseconds Period;
        std::chrono::microseconds Due;
        std::uint64_t Order;
    };
    void SetTimer(Window& owner, int id, int periodMs);
    void KillTimer(Window& owner, int id);
    void Forget(Window& window);
    void RequestPaint(Window& window);
    void RequestFlush(Window& window);
    void PaintNow(Window& window);
    struct FocusStop {
        Window* Owner = nullptr;
        int ButtonId = 0;  // 0 for the client area
        bool operator==(const FocusStop&) const = default;
    };
    // The focus inside `top`, moved to its client area when what had it has gone or grayed.
    FocusStop& Focus(Window& top);
    void RecordAccessibleText(const Window& window);
    // The focus of the window's top-level window to its client area.
    void TakeFocus(Window& window);

    VirtualClock clock_;
    std::map<std::string, std::deque<int>> answers_;
    std::map<std::string, std::deque<std::string>> fileAnswers_;
    std::vector<std::string> openFileDirectories_;
    std::map<std::string, std::deque<DialogScript>> scripts_;
    std::vector<ShownMessage> messages_;
    std::deque<std::optional<SaveFileAnswer>> saveAnswers_;
    std::vector<SaveFileQuestion> saveQuestions_;
    std::vector<std::string> dialogsRun_;
    std::vector<Timer> timers_;
    std::uint64_t timerOrder_ = 0;
    std::map<std::pair<const Window*, int>, int> timerTicks_;
    std::vector<Window*> paintQueue_;
    std::vector<Window*> flushQueue_;
    std::map<const Window*, ScreenUpdates> screenUpdates_;
    std::map<const Window*, int> paintCounts_;
    std::map<const Window*, FocusStop> focus_;
    std::map<const Window*, std::vector<std::string>> accessibleTexts_;
    std::vector<std::unique_ptr<Window>> doomed_;
    std::map<std::string, DialogScript> modelessScripts_;
    std::vector<Dialog*> modeless_;
    std::vector<std::string> modelessShown_;
    PrinterRecord printer_;
    std::vector<std::string> installed_;
    std::vector<StartedProgram> programs_;
    CursorKind cursor_ = CursorKind::Arrow;
    const Window* active_ = nullptr;
    int paletteEntries_ = 20;
    Rect screen_ = Rect::FromSize(0, 0, 1280, 1024);
    int beeps_ = 0;
    bool loopEnded_ = false;
    int loopCode_ = 0;
    int modalDepth_ = 0;
};

}  // namespace platform::scripted
