/*
 * Checks how windows behave on a scripted host, where the test itself moves the clock, sends the
 * input and lets pending work run. Probe writes the callbacks it gets into a log shared by the
 * windows of a test, so one comparison covers both what happened and in which order. Held adds an
 * owner's pointer that is cleared on destruction, and Document paints below its first screenful so
 * that scrolling shows. The host comes first in a test, then any log, then the windows, since a
 * Probe still writes to the log from its destructor. Children belong to their parent, so raw
 * pointers to them last only until a destroyed child is dropped.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"
#include "platform/scripted/ScriptedHost.h"
#include "support/CloseFromOutsideCases.h"

namespace {

using namespace platform;

// A window that records what reached it.
class Probe : public Window {
public:
    // Style, client area and background are set before the test calls Create. The background is a
    // colour unlikely to turn up by chance, so a sampled pixel proves that the fill took place.
    Probe(Window* parent, std::string title, std::vector<std::string>& log, unsigned style = StylePopup)
        : Window(parent, std::move(title)), log_(log) {
        Attr.Style = style;
        Attr.Client = Rect::FromSize(0, 0, 40, 30);
        Attr.Background = Rgb(1, 2, 3);
    }
    // Deletion is logged apart from OnDestroy because the two happen at different times: a
    // destroyed window lives on as an object until the current message is done.
    ~Probe() override { log_.push_back(Title() + " deleted"); }
    void SetupWindow() override { log_.push_back(Title() + " setup"); }
    void Paint(Canvas& canvas) override {
        log_.push_back(Title() + " paint");
        // Nothing has been drawn yet at this point, so the pixel shows what the canvas held when
        // Paint was called.
        painted = canvas.GetPixel(5, 5);
    }
    void OnTimer(int id) override {
        log_.push_back(Title() + " timer " + std::to_string(id) + " at " +
                       std::to_string(CurrentHost().Clock().TickMs()));
    }
    void OnMessage(int message) override {
        // Other messages are left out of the log, which keeps the exact comparisons below
        // independent of them.
        if (message == MsgChildDestroyed) log_.push_back(Title() + " heard a child go");
    }
    void OnDestroy() override { log_.push_back(Title() + " destroy"); }

    Color painted;

private:
    std::vector<std::string>& log_;
};

TEST(ScriptedWindows, PaintFollowsShowExposeAndInvalidateOnTheBackground) {
    scripted::ScriptedHost host;
    std::vector<std::string> log;
    Probe w(nullptr, "w", log);
    w.Create();
    EXPECT_EQ(log, std::vector<std::string>{"w setup"});
    w.Show();
    // Show only asks for a paint; the paint itself happens when pending work is processed.
    host.ProcessPending();
    EXPECT_EQ(host.PaintCount(w), 1);
    EXPECT_EQ(w.painted, Rgb(1, 2, 3)) << "the background is filled before Paint";
    w.OwnCanvas().SetPixel(7, 7, White);
    host.ProcessPending();
    EXPECT_EQ(host.PaintCount(w), 1) << "drawing outside Paint asks for no repaint";
    EXPECT_EQ(w.OwnCanvas().GetPixel(7, 7), White);
    w.Invalidate();
    w.Invalidate();
    host.ProcessPending();
    EXPECT_EQ(host.PaintCount(w), 2) << "two requests before the repaint give one";
    w.Minimize();
    // The paint count must stay where it was, although the window is visible to the program and
    // has been exposed.
    host.Expose(w);
    EXPECT_EQ(host.PaintCount(w), 2) << "a minimised window is not painted";
    // Restoring brings the third paint without a separate Invalidate or ProcessPending.
    host.Restore(w);
    EXPECT_EQ(host.PaintCount(w), 3);
}

TEST(ScriptedWindows, TimersFireInTimeOrderOnTheVirtualClock) {
    scripted::ScriptedHost host;
    std::vector<std::string> log;
    Probe a(nullptr, "a", log);
    Probe b(nullptr, "b", log);
    a.Create();
    b.Create();
    // Create has logged a setup line for each window; clearing it leaves timer lines only.
    log.clear();
    const std::uint32_t start = host.Clock().TickMs();
    a.SetTimer(1, 150);
    b.SetTimer(2, 100);
    host.Advance(300);
    // The log holds absolute clock values, so the expected lines are built from the time at which
    // the timers were set.
    auto at = [&](const char* who, int id, int ms) {
        return std::string(who) + " timer " + std::to_string(id) + " at " + std::to_string(start + ms);
    };
    // At 300 ms both timers are due, and a, whose period began at 150, comes before b, whose
    // period began at 200. The end of the advanced span counts as inside it, or neither line would
    // appear.
    EXPECT_EQ(log, (std::vector<std::string>{at("b", 2, 100), at("a", 1, 150), at("b", 2, 200), at("a", 1, 300),
                                             at("b", 2, 300)}));
    log.clear();
    b.KillTimer(2);
    // The clock stands at 300 here, so a period of 80 fires at 380 and 460, the latter exactly at
    // the end of the 160 ms. The old period of 150 would have fired at 450, and that line must not
    // appear.
    a.SetTimer(1, 80);  // setting a running timer again starts it afresh
    host.Advance(160);
    EXPECT_EQ(log, (std::vector<std::string>{at("a", 1, 380), at("a", 1, 460)}));
}

// Timers tick as the system clock of the exercise's platform did: never more often than 18.2 times
// a second; longer periods keep their own length.
TEST(ScriptedWindows, APeriodBelowOneSystemTickRunsAtTheTick) {
    struct Case {
        int requestedMs;
        std::chrono::microseconds period;
        int ticksIn10s;
    };
    using std::chrono::microseconds;
    // The period is the request in microseconds, but at least 54925, so 54 ms is raised and 55 ms
    // is kept; zero and negative requests are raised too. Only whole periods count in 10 s:
    // 10000000 / 54925 gives 182, while 10000000 / 55000 gives 181.
    const std::vector<Case> cases = {
        {0, microseconds(54925), 182},   {1, microseconds(54925), 182},    {20, microseconds(54925), 182},
        {54, microseconds(54925), 182},  {55, microseconds(55000), 181},   {100, microseconds(100000), 100},
        {1000, microseconds(1000000), 10}, {-5, microseconds(54925), 182},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE("requested " + std::to_string(c.requestedMs) + " ms");
        EXPECT_EQ(TimerPeriod(c.requestedMs), c.period);
        scripted::ScriptedHost host;
        std::vector<std::string> log;
        Probe w(nullptr, "w", log);
        w.Create();
        // Without this the setup line would be counted as a tick, since the check below goes by
        // the size of the log.
        log.clear();
        w.SetTimer(1, c.requestedMs);
        host.Advance(10000);
        EXPECT_EQ(static_cast<int>(log.size()), c.ticksIn10s);
    }
    // 101 ticks of the dome take 5.5 s.
    scripted::ScriptedHost host;
    std::vector<std::string> log;
    Probe w(nullptr, "w", log);
    w.Create();
    log.clear();
    w.SetTimer(1, 20);
    host.AdvanceTicks(101);
    EXPECT_EQ(log.size(), 101u);
    // The request of 20 ms runs at 54925 microseconds; 101 of those make 5547425, and the clock
    // reports whole milliseconds.
    EXPECT_EQ(host.Time().ElapsedMs(), 5547);
}

TEST(ScriptedWindows, TheVirtualClockGivesTheTimeOfDay) {
    scripted::ScriptedHost host;
    // The last argument is in hundredths: 59.50 s plus 0.60 s is 60.10 s, which carries through
    // minute, hour, day and month into the new year and leaves 10 hundredths.
    host.Time().Set(2026, 12, 31, 23, 59, 59, 50);
    host.Advance(600);
    const foundation::ClockReading now = host.Clock().Now();
    EXPECT_EQ(now.Year, 2027);
    EXPECT_EQ(now.Month, 1);
    EXPECT_EQ(now.Day, 1);
    EXPECT_EQ(now.Hour, 0);
    EXPECT_EQ(now.Second, 0);
    EXPECT_EQ(now.Hundredths, 10);
}

TEST(ScriptedWindows, DestroyingAChildTellsItsParentAndDropsItAfterTheMessage) {
    scripted::ScriptedHost host;
    std::vector<std::string> log;
    Probe parent(nullptr, "parent", log);
    parent.Create();
    Probe* child = parent.AddChild(std::make_unique<Probe>(&parent, "child", log, StyleChild));
    Probe* popup = parent.AddChild(std::make_unique<Probe>(&parent, "popup", log, StylePopup));
    Probe* grandchild = child->AddChild(std::make_unique<Probe>(child, "grandchild", log, StyleChild));
    child->SetTimer(1, 10);
    log.clear();

    child->Destroy();
    // Destroy goes down the tree first, then the notices come back up: the grandchild's parent
    // hears before the child's own parent does. The child is told although its own OnDestroy has
    // already run.
    EXPECT_EQ(log, (std::vector<std::string>{"child destroy", "grandchild destroy", "child heard a child go",
                                             "parent heard a child go"}));
    // The object can still be asked here because no message has been processed since Destroy.
    // After the Advance below, child and grandchild are gone and their pointers must not be used.
    EXPECT_TRUE(grandchild->Destroyed());
    log.clear();
    host.Advance(50);
    EXPECT_EQ(log, (std::vector<std::string>{"child deleted", "grandchild deleted"}))
        << "no timer of a destroyed window fires; it is dropped once the message is done";
    log.clear();
    popup->Destroy();
    host.ProcessPending();
    EXPECT_EQ(log, (std::vector<std::string>{"popup destroy", "popup deleted"})) << "a pop-up does not notify its parent";
    // The destroyed child and pop-up have both left the list, not merely been marked as destroyed.
    EXPECT_EQ(parent.Children().size(), 0u);
}

TEST(ScriptedWindows, DestroyingTheMainWindowEndsTheMessageLoop) {
    scripted::ScriptedHost host;
    std::vector<std::string> log;
    Probe main(nullptr, "main", log);
    main.Create();
    EXPECT_FALSE(host.LoopEnded());
    // Destroy alone ends the loop, with no pending work processed in between, and the code it
    // leaves is 0.
    main.Destroy();
    EXPECT_TRUE(host.LoopEnded());
    EXPECT_EQ(host.LoopCode(), 0);
}

TEST(ScriptedWindows, GrayedButtonsAndUnscriptedBoxesAreScriptErrors) {
    scripted::ScriptedHost host;
    std::vector<std::string> log;
    Probe w(nullptr, "w", log);
    w.Create();
    w.AddButton(101, "Up", Rect::FromSize(0, 0, 10, 10));
    w.EnableButton(101, false);
    EXPECT_THROW(host.Click(w, 101), scripted::ScriptError);
    // A held button is pressed and released, never clicked; a plain one the other way round.
    w.AddButton(102, "N", Rect::FromSize(10, 0, 10, 10), true);
    // The button is enabled here, so the error comes from its kind and not from being grayed.
    EXPECT_THROW(host.Click(w, 102), scripted::ScriptError);
    EXPECT_NO_THROW(host.HeldButton(w, 102, ButtonAction::Pressed));
    w.EnableButton(102, false);
    // Graying the button after the press makes even its release an error.
    EXPECT_THROW(host.HeldButton(w, 102, ButtonAction::Released), scripted::ScriptError);
    // The plain button is enabled again first; otherwise the next error could be put down to its
    // grayed state.
    w.EnableButton(101, true);
    EXPECT_THROW(host.HeldButton(w, 101, ButtonAction::Pressed), scripted::ScriptError);
    try {
        MessageBox("Some text", "Some Caption", MbOk);
        FAIL() << "an unscripted box was answered";
    } catch (const scripted::ScriptError& e) {
        // The error must name the caption and the text, so that a failing script shows which box
        // came up unanswered.
        EXPECT_NE(std::string(e.what()).find("Some Caption"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Some text"), std::string::npos);
    }
    Dialog about(&w, "HELP_ABOUT");
    EXPECT_THROW(about.Execute(), scripted::ScriptError);
    // The script does nothing with its driver, so Execute finds the dialog still open when the
    // script returns.
    host.ScriptDialog("HELP_ABOUT", [](scripted::DialogDriver&) {});
    EXPECT_THROW(about.Execute(), scripted::ScriptError) << "a script that leaves the dialog open";
}

// Draws a black mark at document row 150, below the first screenful.
class Document : public Window {
public:
    // The client area is 100 rows high, so unscrolled it shows document rows 0 to 99 and the mark
    // at 150 is out of sight.
    Document() : Window(nullptr, "document") {
        Attr.Style = StylePopup | StyleVScroll;
        Attr.Client = Rect::FromSize(0, 0, 50, 100);
    }
    // Paint draws at the document's own row and takes no account of the scroll position; the shift
    // is made outside it. The rectangle excludes its bottom edge, so the mark is a single row.
    void Paint(Canvas& canvas) override { canvas.FillRect(Rect{0, 150, 50, 151}, BlackBrush); }
};

TEST(ScriptedWindows, AScrolledWindowPaintsInDocumentCoordinates) {
    scripted::ScriptedHost host;
    Document w;
    w.Create();
    // One vertical unit is 100 pixels and the range ends at 3, so position 1 moves document row
    // 150 to window row 150 - 100 = 50.
    w.CreateScroller(1, 100, 0, 3);
    w.Show();
    host.ProcessPending();
    EXPECT_EQ(w.OwnCanvas().GetPixel(10, 50), White);
    host.Scroll(w, 0, 1);
    EXPECT_EQ(w.GetScroller()->YPos, 1);
    EXPECT_EQ(host.PaintCount(w), 2) << "scrolling repaints";
    Canvas& screen = w.OwnCanvas();
    EXPECT_EQ(screen.GetPixel(10, 50), Black) << "row 150 of the document is row 50 of the window";
    EXPECT_EQ(screen.GetPixel(10, 49), White);
    host.Scroll(w, 0, 9);
    EXPECT_EQ(w.GetScroller()->YPos, 3) << "kept within the range";
    w.SetScrollRange(0, 2);
    EXPECT_EQ(w.GetScroller()->YPos, 2) << "a smaller range moves the position back";
}


// Keys and the wheel scroll as the scroll bars do: a document of 20-pixel lines in a 100-pixel
// client area shows 5 lines, so a page is 4 and a notch of the wheel 3.
TEST(ScriptedWindows, KeysAndTheWheelScrollAWindowWithScrollBars) {
    scripted::ScriptedHost host;
    Document w;
    w.Create();
    w.CreateScroller(1, 20, 3, 30);
    w.Show();
    host.ProcessPending();
    // The client area shows 100 / 20 = 5 lines, and a page keeps one of them in view.
    EXPECT_EQ(w.PageUnits(), 4);
    struct Step {
        const char* What;
        std::function<void()> Do;
        int X;
        int Y;
    };
    // The steps build on one another, so their order is part of the test: two notches take 5 to
    // 11, Up gives 10, Page Up 6 and one notch back 3. At either end the position stays within 0
    // to 30.
    const std::vector<Step> steps = {
        {"Down", [&] { host.Press(w, Key::Down); }, 0, 1},
        {"Page Down", [&] { host.Press(w, Key::PageDown); }, 0, 5},
        {"the wheel towards the user", [&] { host.Wheel(w, -2); }, 0, 11},
        {"Up", [&] { host.Press(w, Key::Up); }, 0, 10},
        {"Page Up", [&] { host.Press(w, Key::PageUp); }, 0, 6},
        {"the wheel away", [&] { host.Wheel(w, 1); }, 0, 3},
        {"Right", [&] { host.Press(w, Key::Right); }, 1, 3},
        {"Left", [&] { host.Press(w, Key::Left); }, 0, 3},
        {"End", [&] { host.Press(w, Key::End); }, 0, 30},
        {"Page Down at the end", [&] { host.Press(w, Key::PageDown); }, 0, 30},
        {"Home", [&] { host.Press(w, Key::Home); }, 0, 0},
        {"the wheel away at the top", [&] { host.Wheel(w, 3); }, 0, 0},
        {"Return scrolls nothing", [&] { host.Press(w, Key::Return); }, 0, 0},
    };
    int ran = 0;
    for (const Step& step : steps) {
        step.Do();
        EXPECT_EQ(w.GetScroller()->XPos, step.X) << step.What;
        EXPECT_EQ(w.GetScroller()->YPos, step.Y) << step.What;
        ++ran;
    }
    // The exact count makes sure that the whole table ran; a step added to it needs this number
    // changed as well.
    ASSERT_EQ(ran, 13);
    // A unit larger than a notch's pixels scrolls one unit a notch.
    w.CreateScroller(1, 100, 0, 5);
    host.Wheel(w, -1);
    EXPECT_EQ(w.GetScroller()->YPos, 1);
    // One line fits, and keeping one in view as above would give a page of 0, so that keys could
    // not move at all.
    EXPECT_EQ(w.PageUnits(), 1) << "one unit shown: a page is still one";

    Document plain;
    plain.Create();
    EXPECT_FALSE(plain.ScrollByKey(Key::PageDown)) << "no scroll bars";
    // The wheel on a window without a scroller must simply pass without an error.
    host.Wheel(plain, 1);
}


// A pop-up that clears its owner's reference to it when it goes, as the program's windows do.
class Held : public Probe {
public:
    // The slot is a reference to the owner's pointer, not a copy of its value, so clearing it here
    // is seen by the owner. It must outlive this window's OnDestroy.
    Held(Window* owner, Window*& slot, std::vector<std::string>& log, unsigned style)
        : Probe(owner, "held", log, style), slot_(slot) {}
    void OnDestroy() override {
        Probe::OnDestroy();
        slot_ = nullptr;
    }

private:
    Window*& slot_;
};

TEST(ScriptedWindows, OnlyAWindowWithAnEnabledCloseIsClosedByTheWindowManager) {
    std::vector<test_support::CloseFromOutsideCase> cases(std::begin(test_support::CloseFromOutsideCases),
                                                          std::end(test_support::CloseFromOutsideCases));
    // The shared table is copied so that this case can be added for this test alone.
    cases.push_back({StyleChild, false, false, "a child window has no frame to close"});
    for (const auto& c : cases) {
        scripted::ScriptedHost host;
        std::vector<std::string> log;
        Probe owner(nullptr, "owner", log);
        owner.Create();
        Window* reference = nullptr;
        // The pointer is handed over while still null and filled by the assignment once AddChild
        // returns; Held keeps only a reference to it.
        reference = owner.AddChild(std::make_unique<Held>(&owner, reference, log, c.Style));
        if (c.Grayed) reference->GraySystemClose();
        // A copy of the pointer is taken because the close may set the reference to null.
        Window* const held = reference;
        host.WindowManagerClose(*held);
        EXPECT_EQ(reference == nullptr, c.Closes) << c.What << ": closing goes through the program's destruction";
        EXPECT_EQ(owner.Children().size(), c.Closes ? 0u : 1u) << c.What;
    }
}

TEST(ScriptedWindows, TheWindowManagerClosesNothingWhileADialogRuns) {
    scripted::ScriptedHost host;
    std::vector<std::string> log;
    Probe owner(nullptr, "owner", log, StylePopup | StyleCaption | StyleSysMenu);
    owner.Create();
    Dialog about(&owner, "HELP_ABOUT");
    host.ScriptDialog("HELP_ABOUT", [&](scripted::DialogDriver& d) {
        // The close request comes while Execute is still running the dialog, and must be ignored.
        // Pressing OK afterwards is needed because a script that leaves its dialog open is an
        // error.
        host.WindowManagerClose(owner);
        d.Press(IdOk);
    });
    about.Execute();
    EXPECT_FALSE(owner.Destroyed());
    host.WindowManagerClose(owner);
    EXPECT_TRUE(owner.Destroyed()) << "once the dialog is gone";
    EXPECT_TRUE(host.LoopEnded()) << "a main window closed from outside ends the program as Destroy does";
}

TEST(ScriptedWindows, OwnedWindowsLeaveAndComeBackWithTheirOwner) {
    scripted::ScriptedHost host;
    std::vector<std::string> log;
    Probe owner(nullptr, "owner", log, StylePopup | StyleCaption | StyleMinimizeBox);
    owner.Create();
    Probe* owned = owner.AddChild(std::make_unique<Probe>(&owner, "owned", log, StylePopup | StyleMinimizeBox));
    Probe* second = owned->AddChild(std::make_unique<Probe>(owned, "second", log, StylePopup));
    Probe* child = owner.AddChild(std::make_unique<Probe>(&owner, "child", log, StyleChild));
    Probe* never = owner.AddChild(std::make_unique<Probe>(&owner, "never shown", log, StylePopup));
    // A pop-up of a child window, as the spectrometer is the instrument window's.
    Probe* ofChild = child->AddChild(std::make_unique<Probe>(child, "of a child", log, StylePopup));
    // One pop-up is left out on purpose, to show that restoring the owner does not reveal a window
    // that was hidden before.
    for (Window* w : std::initializer_list<Window*>{&owner, owned, second, child, ofChild}) w->Show();
    host.ProcessPending();

    host.WindowManagerMinimize(owner);
    EXPECT_FALSE(owned->IsVisible());
    EXPECT_FALSE(second->IsVisible()) << "a window owned by an owned window goes as well";
    EXPECT_TRUE(child->IsVisible()) << "child windows are the owner's own business";
    EXPECT_FALSE(ofChild->IsVisible()) << "the top-level window holding its parent owns it";
    // The count is taken while the window is hidden, so the comparison after the restore sees only
    // the repaint which that brings.
    const int painted = host.PaintCount(*owned);
    host.Restore(owner);
    EXPECT_TRUE(owned->IsVisible());
    EXPECT_TRUE(second->IsVisible());
    EXPECT_TRUE(ofChild->IsVisible());
    EXPECT_FALSE(never->IsVisible()) << "only what was shown comes back";
    EXPECT_EQ(host.PaintCount(*owned), painted + 1) << "and repaints";

    // Minimised on its own, it stays so through its owner's round trip.
    host.WindowManagerMinimize(*owned);
    host.WindowManagerMinimize(owner);
    host.Restore(owner);
    // Minimising the owner hides the owned window, but restoring the owner must not undo a
    // minimise the user made separately.
    EXPECT_TRUE(owned->IsMinimized());
    EXPECT_THROW(host.WindowManagerMinimize(*second), scripted::ScriptError) << "it has no minimise box";
}

}  // namespace
