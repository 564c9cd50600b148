/*
 * Plays the platform without a screen: windows draw into raster canvases, and dialogs, message
 * boxes and file questions are answered from queues filled beforehand. Each window gets a
 * ScriptedPeer, which passes its requests for painting, flushing, timers and focus to the host.
 * Calls that play the user, such as Command, Click or Press, hand the event to the window and then
 * run ProcessPending, which paints, records the changed areas and destroys the windows given to
 * DeleteLater. Timers fire only inside Advance. A question without a prepared answer throws
 * ScriptError.
 */
#include "platform/scripted/ScriptedHost.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "foundation/CommandWords.h"
#include "platform/MessageBox.h"
#include "platform/ProgramStart.h"
#include "platform/qt/FigureWriter.h"
#include "platform/qt/RasterCanvas.h"

namespace platform::scripted {

// A window as the scripted host keeps it: a canvas and a few flags.
class ScriptedPeer final : public WindowPeer {
public:
    // The canvas has the size of the client area, without the frame. The listener is set after the
    // first Fill, so that filling a new canvas cannot reach the host through it.
    ScriptedPeer(ScriptedHost& host, Window& window)
        : host_(host), window_(window), canvas_(window.Attr.Client.Width(), window.Attr.Client.Height()) {
        canvas_.Fill(window.Attr.Background);
        canvas_.SetChangeListener([this] { host_.RequestFlush(window_); });
    }
    // The host keeps plain pointers to windows in its queues and timers, so they must go before
    // the window does. After Destroyed this is a second call, which removes whatever was queued in
    // between.
    ~ScriptedPeer() override { host_.Forget(window_); }

    Canvas& GetCanvas() override { return canvas_; }
    void Invalidate() override { host_.RequestPaint(window_); }
    void Show() override {
        // Only a window coming into view is painted; showing one that is already up queues
        // nothing.
        const bool wasShown = visible_ && !minimized_;
        visible_ = true;
        minimized_ = false;
        if (!wasShown) host_.RequestPaint(window_);
    }
    void Hide() override { visible_ = false; }
    // visible_ stays set, so a minimised window still answers true to IsVisible; code that wants
    // to know whether it can be seen must test IsMinimized as well, as ProcessPending does.
    void Minimize() override {
        minimized_ = true;
        if (host_.active_ == &window_) host_.active_ = nullptr;
    }
    void Activate() override {
        if (visible_ && !minimized_) host_.active_ = &window_;
    }
    bool IsMinimized() const override { return minimized_; }
    bool IsVisible() const override { return visible_ && !gone_; }
    // A frame of the usual size: 4-pixel borders, a 20-pixel title, the menu bar and scroll bars.
    Rect FrameOnScreen() const override {
        // Left and Top of Client are the corner of the frame, while its width and height are those
        // of the area inside. A 300 x 200 client with a menu and no scroll bar gets a frame of 308
        // x 248: 300 + 2 * 4 across, 200 + 4 + 20 + 20 + 4 down.
        const Rect& c = window_.Attr.Client;
        if ((window_.Attr.Style & StyleChild) != 0) return c;
        const int scrollBar = (window_.Attr.Style & StyleVScroll) != 0 ? ScrollBarWidth : 0;
        return Rect::FromSize(c.Left, c.Top, c.Width() + 2 * Border + scrollBar,
                              c.Height() + Border + Title + MenuHeight() + Border);
    }
    Point ClientOnScreen() const override {
        const Rect& c = window_.Attr.Client;
        if ((window_.Attr.Style & StyleChild) != 0) return Point{c.Left, c.Top};
        // Must agree with FrameOnScreen: with Client at (10, 20) and a menu, the inside starts at
        // (14, 64), since 4 + 20 + 20 pixels lie above it.
        return Point{c.Left + Border, c.Top + Border + Title + MenuHeight()};
    }
    void TitleChanged() override {}
    void MenuChanged() override {}
    void SystemCloseChanged() override {}
    void ButtonsChanged() override {}
    void ScrollerChanged() override {}
    void AccessibleTextChanged() override { host_.RecordAccessibleText(window_); }
    void TakeFocus() override { host_.TakeFocus(window_); }
    void Moved() override { canvas_.Resize(window_.Attr.Client.Width(), window_.Attr.Client.Height()); }
    void SetCapture(bool captured) override { captured_ = captured; }
    void SetTimer(int id, int periodMs) override { host_.SetTimer(window_, id, periodMs); }
    void KillTimer(int id) override { host_.KillTimer(window_, id); }
    // The peer object may live on after this call; gone_ makes PaintNow and ProcessPending pass
    // over it.
    void Destroyed() override {
        gone_ = true;
        visible_ = false;
        host_.Forget(window_);
    }

    void Fill() { canvas_.Fill(window_.Attr.Background); }
    std::vector<Rect> TakeChanges() { return canvas_.TakeChanges(); }
    static constexpr int Border = 4;
    static constexpr int Title = 20;
    static constexpr int ScrollBarWidth = 16;
    int MenuHeight() const { return window_.Attr.MenuName.empty() ? 0 : 20; }
    bool Gone() const { return gone_; }

private:
    ScriptedHost& host_;
    Window& window_;
    qt::RasterCanvas canvas_;
    bool visible_ = false;
    bool minimized_ = false;
    bool captured_ = false;
    bool gone_ = false;
};

// The selection changes before the notification goes out, so that the dialog's handler finds the
// new one in place.
void DialogDriver::Select(int id, int index) {
    dialog_.ListSelect(id, index);
    dialog_.OnNotify(id, Notification::SelectionChange);
}

void DialogDriver::DoubleClick(int id) { dialog_.OnNotify(id, Notification::DoubleClick); }

// A script that goes on pressing buttons after the dialog has ended fails here, at the press that
// came too late.
void DialogDriver::Press(int id) {
    if (dialog_.Ended()) throw ScriptError("dialog \"" + dialog_.Template().Name + "\" has already closed");
    dialog_.OnCommand(id);
}

ScriptedHost::ScriptedHost() {
    // Text drawing needs a Qt GUI application; the tests never show anything, so no screen is used.
    qt::EnsureGuiApplication();
    SetCurrentHost(this);
}

ScriptedHost::~ScriptedHost() {
    // Destroys the waiting windows while the host is still whole and current, because the
    // destructor of a ScriptedPeer calls Forget, which works on the host's queues.
    doomed_.clear();
    SetCurrentHost(nullptr);
}

// Answers are queued by caption and used in the order given: two answers for one caption serve the
// first two boxes that bear it.
void ScriptedHost::AnswerMessage(const std::string& caption, int answer) { answers_[caption].push_back(answer); }

void ScriptedHost::ScriptDialog(const std::string& resourceName, DialogScript script) {
    scripts_[resourceName].push_back(std::move(script));
}

void ScriptedHost::AnswerOpenFile(const std::string& caption, const std::string& path) {
    fileAnswers_[caption].push_back(path);
}

std::string ScriptedHost::AskOpenFileName(const Window*, const std::string& caption, const std::string& directory,
                                          const std::string&) {
    auto it = fileAnswers_.find(caption);
    // A caption whose answers are used up keeps its empty queue in the map, so both cases count as
    // unexpected. The directory is recorded only for a question that gets an answer.
    if (it == fileAnswers_.end() || it->second.empty()) throw ScriptError("unexpected file dialog \"" + caption + "\"");
    std::string path = it->second.front();
    it->second.pop_front();
    openFileDirectories_.push_back(directory);
    return path;
}

bool ScriptedHost::AllScriptsUsed() const { return UnusedScripts().empty(); }

// Lists what was prepared but not used, and is empty when nothing is left. Two answers left for
// the caption "Save" give: message "Save" x2; with the number being the length of the queue.
std::string ScriptedHost::UnusedScripts() const {
    std::string unused;
    for (const auto& [caption, queue] : answers_) {
        if (!queue.empty()) unused += "message \"" + caption + "\" x" + std::to_string(queue.size()) + "; ";
    }
    for (const auto& [caption, queue] : fileAnswers_) {
        if (!queue.empty()) unused += "file dialog \"" + caption + "\" x" + std::to_string(queue.size()) + "; ";
    }
    for (const auto& [name, queue] : scripts_) {
        if (!queue.empty()) unused += "dialog \"" + name + "\" x" + std::to_string(queue.size()) + "; ";
    }
    if (!saveAnswers_.empty()) unused += "save dialog x" + std::to_string(saveAnswers_.size()) + "; ";
    // A modeless script goes when its dialog closes.
    for (const auto& [name, script] : modelessScripts_) unused += "modeless dialog \"" + name + "\"; ";
    return unused;
}

// Returns the next answer for the caption and records the box with it. An unexpected box throws
// with its text in the error, and is not added to messages_.
int ScriptedHost::ShowMessageBox(const std::string& text, const std::string& caption, unsigned style) {
    auto it = answers_.find(caption);
    if (it == answers_.end() || it->second.empty()) {
        throw ScriptError("unexpected message box \"" + caption + "\": " + text);
    }
    const int answer = it->second.front();
    it->second.pop_front();
    messages_.push_back(ShownMessage{text, caption, style, answer});
    return answer;
}

// The script takes the place of the dialog's message loop: it runs to its end inside this call,
// and has to end the dialog itself.
int ScriptedHost::RunDialog(Dialog& dialog) {
    const std::string& name = dialog.Template().Name;
    auto it = scripts_.find(name);
    if (it == scripts_.end() || it->second.empty()) throw ScriptError("unexpected dialog \"" + name + "\"");
    // Taken out of the queue before it runs, so that a dialog of the same name opened by the
    // script gets the next entry and not this one again.
    DialogScript script = std::move(it->second.front());
    it->second.pop_front();
    dialogsRun_.push_back(name);
    DialogDriver driver(dialog);
    {
        // The other windows are blocked while the dialog is up, also when its script throws.
        struct ModalScope {
            int& Depth;
            explicit ModalScope(int& depth) : Depth(depth) { ++Depth; }
            ~ModalScope() { --Depth; }
        } modal(modalDepth_);
        script(driver);
    }
    // A modal dialog returns only when it has ended; before that there is no end code to hand
    // back.
    if (!dialog.Ended()) throw ScriptError("the script left dialog \"" + name + "\" open");
    return dialog.EndCode();
}

// One script for each name, not a queue: a second call replaces the first. The script runs again
// at each PumpMessages for as long as its dialog is open.
void ScriptedHost::ScriptModeless(const std::string& resourceName, DialogScript script) {
    modelessScripts_[resourceName] = std::move(script);
}

// Needs no script, unlike RunDialog; PumpMessages passes over a dialog that has none.
void ScriptedHost::ShowModeless(Dialog& dialog) {
    modeless_.push_back(&dialog);
    modelessShown_.push_back(dialog.Template().Name);
}

void ScriptedHost::CloseModeless(Dialog& dialog) {
    std::erase(modeless_, &dialog);
    modelessScripts_.erase(dialog.Template().Name);
}

void ScriptedHost::PumpMessages() {
    // Walks a copy, because a script may show another modeless dialog and so change modeless_
    // during the loop. A dialog added that way has its turn at the next pump.
    for (Dialog* dialog : std::vector<Dialog*>(modeless_)) {
        auto it = modelessScripts_.find(dialog->Template().Name);
        if (it == modelessScripts_.end()) continue;
        DialogDriver driver(*dialog);
        it->second(driver);
    }
    ProcessPending();
}

std::unique_ptr<Printer> ScriptedHost::DefaultPrinter(const std::string& fallbackFile) {
    if (printer_.Setup == PrinterRecord::Kind::None) return nullptr;
    return std::make_unique<TestPrinter>(printer_, fallbackFile);
}

long ScriptedHost::StartProgram(const std::string& commandLine) {
    const std::vector<std::string> words = foundation::CommandWords(commandLine);
    // Only the first word decides, and it must equal an installed name exactly. An empty command
    // line gives the same error code.
    if (words.empty() || std::find(installed_.begin(), installed_.end(), words.front()) == installed_.end()) {
        return StartFileNotFound;
    }
    // EndProgram only clears a flag and leaves the entry in place, so the length of the list gives
    // a fresh number: FirstProgramNumber for the first program, one more for the second.
    const long process = FirstProgramNumber + static_cast<long>(programs_.size());
    programs_.push_back(StartedProgram{words, process, true});
    return process;
}

bool ScriptedHost::ProgramRunning(long process) {
    return std::any_of(programs_.begin(), programs_.end(),
                       [process](const StartedProgram& p) { return p.Process == process && p.Running; });
}

void ScriptedHost::EndProgram(long process) {
    for (StartedProgram& p : programs_) {
        if (p.Process == process) p.Running = false;
    }
}

CursorKind ScriptedHost::SetCursor(CursorKind cursor) {
    const CursorKind before = cursor_;
    cursor_ = cursor;
    return before;
}

int ScriptedHost::SystemPaletteEntries(int count) const { return std::min(count, paletteEntries_); }

std::unique_ptr<Canvas> ScriptedHost::CreateMemoryCanvas(int width, int height) {
    return std::make_unique<qt::RasterCanvas>(width, height);
}

std::unique_ptr<FigureCanvas> ScriptedHost::CreateFigure(int width, int height) {
    return qt::NewFigureCanvas(width, height);
}

// The same writer as on the screen, so that a scenario's export is the file a student gets.
std::optional<std::string> ScriptedHost::RenderFigure(const FigureCanvas& figure, FigureFormat format) {
    return qt::FigureBytes(figure, format);
}

std::optional<SaveFileAnswer> ScriptedHost::AskSaveFileName(const SaveFileQuestion& question) {
    // Recorded before the check, so that the question is kept even when no answer is waiting. Save
    // answers form a single queue for all captions, unlike those for opening a file.
    saveQuestions_.push_back(question);
    if (saveAnswers_.empty()) {
        throw ScriptError("unexpected save dialog \"" + question.Caption + "\" for " + question.SuggestedName);
    }
    std::optional<SaveFileAnswer> answer = std::move(saveAnswers_.front());
    saveAnswers_.pop_front();
    return answer;
}

std::unique_ptr<WindowPeer> ScriptedHost::CreatePeer(Window& window) {
    return std::make_unique<ScriptedPeer>(*this, window);
}

// The window is only put aside here, so that it can ask for its own deletion from inside one of
// its handlers; ProcessPending destroys it at its end.
void ScriptedHost::DeleteLater(std::unique_ptr<Window> window) { doomed_.push_back(std::move(window)); }

void ScriptedHost::EndMessageLoop(int code) {
    loopEnded_ = true;
    loopCode_ = code;
}

// Leaves by an exception, so the calls in progress unwind to whoever catches ProgramExit and the
// process itself goes on.
void ScriptedHost::ExitProgram(int code) { throw ProgramExit{code}; }

// There is no loop to wait in, since the events come from the calls that play the user: this does
// the pending work and returns the code last given to EndMessageLoop.
int ScriptedHost::Run() {
    ProcessPending();
    return loopCode_;
}

void ScriptedHost::SetTimer(Window& owner, int id, int periodMs) {
    // Setting an id that the window already uses replaces that timer and starts its period afresh,
    // so a window has at most one timer for each id.
    KillTimer(owner, id);
    const std::chrono::microseconds period = TimerPeriod(periodMs);
    timers_.push_back(Timer{&owner, id, period, clock_.Elapsed() + period, timerOrder_++});
}

void ScriptedHost::KillTimer(Window& owner, int id) {
    std::erase_if(timers_, [&](const Timer& t) { return t.Owner == &owner && t.Id == id; });
}

void ScriptedHost::Forget(Window& window) {
    if (active_ == &window) active_ = nullptr;
    std::erase_if(timers_, [&](const Timer& t) { return t.Owner == &window; });
    // The key is a pair of window and timer id, so this drops the counts of all the window's
    // timers.
    std::erase_if(timerTicks_, [&](const auto& entry) { return entry.first.first == &window; });
    std::erase(paintQueue_, &window);
    focus_.erase(&window);
    std::erase(flushQueue_, &window);
    screenUpdates_.erase(&window);
}

// Moves the clock from one due timer to the next, not in a single jump, so that each handler runs
// at its own time. With one timer of 100 ms set at 0, advancing by 250 ms fires it at 100 and 200,
// then leaves the clock at 250 with the next tick due at 300.
void ScriptedHost::Advance(std::chrono::microseconds by) {
    const std::chrono::microseconds target = clock_.Elapsed() + by;
    for (;;) {
        auto due = std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
            // Timers due at the same moment fire in the order in which they were set.
            return a.Due != b.Due ? a.Due < b.Due : a.Order < b.Order;
        });
        if (due == timers_.end() || due->Due > target) break;
        clock_.Advance(due->Due - clock_.Elapsed());
        // Owner and id are copied and the next due time is set before the handler runs, because
        // OnTimer may set or kill timers, which changes timers_ and leaves `due` invalid.
        Window* owner = due->Owner;
        const int id = due->Id;
        // Counted from the time it was due, so that ticks keep their even spacing.
        due->Due += due->Period;
        ++timerTicks_[{owner, id}];
        owner->OnTimer(id);
        // Pending work is done after every tick, as between two messages, so what one tick draws
        // counts as its own screen update.
        ProcessPending();
    }
    clock_.Advance(target - clock_.Elapsed());
    ProcessPending();
}

void ScriptedHost::RequestPaint(Window& window) {
    // A window waits in the queue only once, so several calls of Invalidate before the next
    // ProcessPending lead to one paint.
    if (std::find(paintQueue_.begin(), paintQueue_.end(), &window) == paintQueue_.end()) {
        paintQueue_.push_back(&window);
    }
}

void ScriptedHost::PaintNow(Window& window) {
    // The cast holds because CreatePeer makes no other kind of peer.
    auto* peer = static_cast<ScriptedPeer*>(window.Peer());
    if (peer == nullptr || peer->Gone()) return;
    peer->Fill();
    ++paintCounts_[&window];
    window.PaintWindow(peer->GetCanvas());
}

// The order matters: paints come first, so that what they draw belongs to the same update; then
// the changed areas are collected; the deletions come last, because the steps before work with
// plain window pointers.
void ScriptedHost::ProcessPending() {
    while (!paintQueue_.empty()) {
        Window* next = paintQueue_.front();
        // Removed before it is painted, so that a window may ask for another paint while painting;
        // the loop goes on until no request is left. The request of a hidden or minimised window
        // is dropped, and Show makes a new one.
        paintQueue_.erase(paintQueue_.begin());
        if (next->IsVisible() && !next->IsMinimized()) PaintNow(*next);
    }
    // What the message drew reaches the screen in one update of the areas it changed.
    for (Window* window : std::exchange(flushQueue_, {})) {
        auto* peer = static_cast<ScriptedPeer*>(window->Peer());
        if (peer == nullptr || peer->Gone()) continue;
        // Taken even when the window cannot be seen: the canvas calls its listener only while no
        // change is waiting, so areas left behind would keep later drawing from asking for a
        // flush.
        std::vector<Rect> changed = peer->TakeChanges();
        if (changed.empty() || !window->IsVisible() || window->IsMinimized()) continue;
        ScreenUpdates& updates = screenUpdates_[window];
        ++updates.Count;
        updates.Last = std::move(changed);
    }
    doomed_.clear();
}

void ScriptedHost::Expose(Window& window) {
    RequestPaint(window);
    ProcessPending();
}

void ScriptedHost::Command(Window& window, int command) {
    const Menu* menu = window.GetMenu();
    // A command that is missing from the menu or cannot be chosen at the moment is an error of the
    // script, and the window never receives it.
    if (menu == nullptr || !menu->IsCommandAvailable(command)) {
        throw ScriptError("menu command " + std::to_string(command) + " of \"" + window.Title() +
                          "\" cannot be chosen");
    }
    window.OnCommand(command);
    ProcessPending();
}

void ScriptedHost::Click(Window& window, int buttonId) {
    const PushButton& button = window.Button(buttonId);
    if (!button.Enabled) throw ScriptError("button " + std::to_string(buttonId) + " is grayed");
    // A held button reports its mouse actions one by one through HeldButton; the two calls refuse
    // each other's buttons, so that a script cannot use a button in a way the user could not.
    if (button.Held) throw ScriptError("button " + std::to_string(buttonId) + " is held, not clicked");
    window.OnButton(buttonId);
    ProcessPending();
}

void ScriptedHost::HeldButton(Window& window, int buttonId, ButtonAction action) {
    const PushButton& button = window.Button(buttonId);
    if (!button.Enabled) throw ScriptError("button " + std::to_string(buttonId) + " is grayed");
    if (!button.Held) throw ScriptError("button " + std::to_string(buttonId) + " is clicked, not held");
    window.OnButtonMouse(buttonId, action);
    ProcessPending();
}

void ScriptedHost::Mouse(Window& window, MouseAction action, MouseButton button, Point at) {
    switch (action) {
        case MouseAction::Down: window.OnButtonDown(button, at); break;
        case MouseAction::Up: window.OnButtonUp(button, at); break;
        case MouseAction::DoubleClick: window.OnDoubleClick(button, at); break;
        // A move carries no button, so the `button` argument is ignored here.
        case MouseAction::Move: window.OnMouseMove(at); break;
    }
    ProcessPending();
}

void ScriptedHost::Scroll(Window& window, int x, int y) {
    if (window.GetScroller() == nullptr) throw ScriptError("window \"" + window.Title() + "\" has no scroll bars");
    window.ScrollTo(x, y);
    ProcessPending();
}

void ScriptedHost::Wheel(Window& window, int notches) {
    window.OnWheel(notches);
    ProcessPending();
}

void ScriptedHost::Drag(Window& window, Point at) {
    window.MovedFromOutside(at);
    ProcessPending();
}

void ScriptedHost::Press(Window& window, Key key) {
    window.OnKey(key);
    ProcessPending();
}

void ScriptedHost::Resize(Window& window, int width, int height) {
    if (!window.Resizable()) throw ScriptError("window \"" + window.Title() + "\" cannot be resized");
    const Rect& client = window.Attr.Client;
    // The top left corner stays and only the size changes. The peer's canvas and the client area
    // are to have the new size before OnSize tells the window about it.
    window.MoveWindow(Rect::FromSize(client.Left, client.Top, width, height));
    window.OnSize(width, height);
    // The window system repaints a window made larger.
    RequestPaint(window);
    ProcessPending();
}

void ScriptedHost::Restore(Window& window) {
    // As the user brings it back, by its icon or Alt+Tab: it comes to the front.
    window.Show();
    // Has to follow Show, because a peer that is hidden or minimised ignores Activate.
    window.Activate();
    ProcessPending();
}

void ScriptedHost::WindowManagerClose(Window& window) {
    // While a modal dialog is up its script runs inside RunDialog and modalDepth_ is above 0; the
    // request to close is then dropped without an error, but pending work is still done.
    if (modalDepth_ == 0) window.CloseFromOutside();
    ProcessPending();
}

void ScriptedHost::WindowManagerMinimize(Window& window) {
    if ((window.Attr.Style & StyleMinimizeBox) == 0) {
        throw ScriptError("window \"" + window.Title() + "\" has no minimise box");
    }
    window.Minimize();
    ProcessPending();
}

// Counts the paints made by PaintNow, not the requests; a window that was never painted gives 0.
int ScriptedHost::PaintCount(const Window& window) const {
    auto it = paintCounts_.find(&window);
    return it == paintCounts_.end() ? 0 : it->second;
}

void ScriptedHost::RequestFlush(Window& window) {
    // Queued once however much is drawn, so the drawing of one message ends up as one update.
    if (std::find(flushQueue_.begin(), flushQueue_.end(), &window) == flushQueue_.end()) flushQueue_.push_back(&window);
}

// Gives the number of updates and the areas of the latest one, or an empty record for a window
// without any.
ScriptedHost::ScreenUpdates ScriptedHost::Updates(const Window& window) const {
    auto it = screenUpdates_.find(&window);
    return it == screenUpdates_.end() ? ScreenUpdates{} : it->second;
}

int ScriptedHost::TimerTicks(const Window& window, int id) const {
    auto it = timerTicks_.find({&window, id});
    return it == timerTicks_.end() ? 0 : it->second;
}

}  // namespace platform::scripted
