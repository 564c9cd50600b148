/*
 * Checks how a main window, its pop-ups, message boxes and dialogs depend on each other: what can
 * be closed, what stays on top and where the keyboard goes afterwards. The fixture shows a main
 * window before each test, and AddPopup gives it an owned window. Asking raises questions from its
 * button, a timer or a menu command and logs the answers. Such a question blocks in a modal loop,
 * so whatever answers it is set up before it is asked.
 */
#include <functional>
#include <memory>
#include <string>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "BoxAnswerer.h"
#include "platform/Window.h"
#include "platform/qt/QtWindowPeer.h"
#include "resources/CommandIds.h"
#include "support/CloseFromOutsideCases.h"

namespace {

using platform::Rect;
using platform::qt::QtWindowPeer;

constexpr int AskButton = 5;

// A window whose button and menu ask a question, as the program's windows do.
class Asking : public platform::Window {
public:
    Asking(Window* parent, const std::string& title, unsigned style, Rect client) : Window(parent, title) {
        Attr.Style = style;
        Attr.Client = client;
        // Only a window without a parent gets the menu, so the tests of Alt+L and Alt+Q use the
        // main window.
        if (parent == nullptr) Attr.MenuName = "MAIN_MENU";
    }
    void SetupWindow() override { AddButton(AskButton, "Ask", Rect::FromSize(5, 5, 60, 24)); }
    // The answer is added only after the box has closed, so a test can wait for Answers to fill as
    // the sign that the call returned.
    void OnButton(int) override { Answers.push_back(platform::MessageBox("Sure?", "Question", platform::MbYesNo)); }
    void OnTimer(int id) override {
        // Killed first because the box or dialog below runs its own event loop, in which a timer
        // still running would fire again and ask a second time.
        KillTimer(id);
        if (id == DialogTimer) {
            platform::Dialog about(nullptr, "HELP_ABOUT");
            DialogCodes.push_back(about.Execute());
            return;
        }
        OnButton(AskButton);
    }
    void OnCommand(int command) override {
        Commands.push_back(command);
        if (command == resources::CmLogIn) OnButton(AskButton);
    }
    void OnDestroy() override {
        // Clears the pointer the owner keeps to this window, so that it does not outlive the
        // window.
        if (Slot != nullptr) *Slot = nullptr;
    }

    static constexpr int DialogTimer = 2;
    std::vector<int> Answers;
    std::vector<int> Commands;
    std::vector<int> DialogCodes;
    // Address of the owner's pointer to this window, cleared by OnDestroy; null when nobody keeps
    // one.
    Window** Slot = nullptr;
};

// Counts the raises of the widget it watches.
class RaiseCounter final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt sends this event to a widget whose place in the stacking order changes, as raise()
        // does.
        if (event->type() == QEvent::ZOrderChange) ++Count;
        return QObject::eventFilter(watched, event);
    }
    int Count = 0;
};

constexpr unsigned MainStyle = test_support::ClosableStyle;

QWidget* FrameOf(const platform::Window& window) { return QtWindowPeer::ClientOf(&window)->window(); }

// A main window with one owned pop-up, both on the screen.
class Ownership : public testing::Test {
protected:
    void SetUp() override {
        main.Create();
        main.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FrameOf(main)));
    }

    // Once the activations that showing windows asked for are through.
    void ActivateMain() {
        QTest::qWait(20);
        FrameOf(main)->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FrameOf(main)));
        // A late activation of another window would come through during this wait and fail the
        // check below.
        QTest::qWait(20);
        ASSERT_EQ(QApplication::activeWindow(), FrameOf(main));
    }

    Asking* AddPopup(unsigned style) {
        // The main window takes ownership, and the pointer returned is only borrowed.
        auto* popup = main.AddChild(std::make_unique<Asking>(&main, "Popup", style, Rect::FromSize(300, 80, 200, 120)));
        popup->Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(FrameOf(*popup)));
        return popup;
    }

    Asking main{nullptr, "Main", MainStyle, Rect::FromSize(20, 20, 400, 300)};
};

TEST_F(Ownership, OnlyAWindowWithAnEnabledCloseIsClosedFromOutside) {
    for (const auto& c : test_support::CloseFromOutsideCases) {
        Asking* popup = AddPopup(c.Style);
        platform::Window* reference = popup;
        popup->Slot = &reference;
        if (c.Grayed) popup->GraySystemClose();
        QWidget* frame = FrameOf(*popup);
        EXPECT_EQ(frame->windowFlags().testFlag(Qt::WindowCloseButtonHint), c.Closes) << c.What;
        // What the title bar's button and Alt+F4 send.
        frame->close();
        EXPECT_EQ(popup->Destroyed(), c.Closes) << c.What;
        EXPECT_EQ(reference == nullptr, c.Closes) << c.What << ": the owner's reference goes with the window";
        if (!c.Closes) {
            EXPECT_TRUE(frame->isVisible()) << c.What;
            // A window that refuses closing from outside can still be destroyed by the program,
            // and is here before the next case.
            popup->Destroy();
        }
        QTest::qWait(1);
    }
}

TEST_F(Ownership, NoCloseFromOutsideWhileAMessageBoxIsUp) {
    Asking* popup = AddPopup(MainStyle);
    // Starts as true so that the test fails if the queued check never runs.
    bool destroyedUnderTheBox = true;
    // Queued before the click because the click does not return until the message box closes;
    // closing the box at the end lets the test go on.
    QTimer::singleShot(0, FrameOf(main), [&] {
        FrameOf(*popup)->close();
        destroyedUnderTheBox = popup->Destroyed();
        QApplication::activeModalWidget()->close();
    });
    // The client area's one child widget is the Ask button, so this click opens the message box.
    QTest::mouseClick(QtWindowPeer::ClientOf(popup)->findChild<QWidget*>(), Qt::LeftButton);
    EXPECT_FALSE(destroyedUnderTheBox);
    EXPECT_FALSE(popup->Destroyed());
}

TEST_F(Ownership, AnOwnedWindowStaysAboveItsOwnerAndGoesWithIt) {
    Asking* popup = AddPopup(MainStyle);
    QWidget* frame = FrameOf(*popup);
    EXPECT_EQ(frame->parentWidget(), FrameOf(main));
    // Coming to the front, the owner raises the windows it owns above itself.
    RaiseCounter raised;
    frame->installEventFilter(&raised);
    QTest::qWait(20);
    // Raises caused by showing the pop-up are let through and discarded, so the count covers only
    // the activation of its owner.
    raised.Count = 0;
    ActivateMain();
    EXPECT_GE(raised.Count, 1) << "raised when its owner was activated";

    main.Minimize();
    EXPECT_FALSE(popup->IsVisible()) << "hidden while its owner is minimised";
    main.Show();
    EXPECT_TRUE(popup->IsVisible()) << "back with its owner";

    // The same when the window manager minimises and restores the owner.
    FrameOf(main)->setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(popup->IsVisible());
    FrameOf(main)->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(popup->IsVisible());

    // A pop-up minimised on its own stays minimised through its owner's round trip.
    popup->Minimize();
    main.Minimize();
    main.Show();
    EXPECT_TRUE(popup->IsMinimized());
}

TEST_F(Ownership, MessageBoxesSitOverTheWindowThatAsksAndGiveTheKeyboardBack) {
    Asking* popup = AddPopup(MainStyle);
    // The user works in the main window when the pop-up's timer asks.
    ActivateMain();
    test_support::BoxAnswerer answerer(Qt::Key_Y);
    // The pop-up asks while the main window is active, so the box must take its owner from the
    // window whose timer handler runs, not from the active window.
    popup->SetTimer(1, 0);
    ASSERT_TRUE(QTest::qWaitFor([popup] { return !popup->Answers.empty(); }));
    EXPECT_EQ(answerer.Owner, FrameOf(*popup));
    EXPECT_EQ(popup->Answers, std::vector<int>{platform::IdYes});
    EXPECT_TRUE(QTest::qWaitFor([popup] { return QApplication::activeWindow() == FrameOf(*popup); }))
        << "the keyboard is back with the box's owner";
}

TEST_F(Ownership, DialogsSitOverTheWindowThatRunsThem) {
    Asking* popup = AddPopup(MainStyle);
    ActivateMain();
    QWidget* owner = nullptr;
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&owner] {
        QWidget* dialog = QApplication::activeModalWidget();
        // The timer ticks every 10 ms until a dialog is up; once the owner is noted, further ticks
        // do nothing and Return is pressed just once.
        if (dialog == nullptr || owner != nullptr) return;
        owner = dialog->parentWidget();
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    answering.start(10);
    popup->SetTimer(Asking::DialogTimer, 0);
    ASSERT_TRUE(QTest::qWaitFor([popup] { return !popup->DialogCodes.empty(); }));
    EXPECT_EQ(owner, FrameOf(*popup)) << "not at the screen's centre, nor over the window the user works in";
    EXPECT_EQ(popup->DialogCodes, std::vector<int>{platform::IdOk});
}

TEST_F(Ownership, MenuKeysWorkAgainOnceAMessageBoxClosed) {
    ActivateMain();
    // Alt+L asks; the answer comes from the keyboard; then Alt+Q must reach the menu again.
    test_support::BoxAnswerer answerer(Qt::Key_N);
    // The command handler runs inside this call and waits for the box, so the answer is already
    // there on the next line, with no waiting as in the timer tests.
    QTest::keyClick(FrameOf(main), Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(main.Answers, std::vector<int>{platform::IdNo});
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == FrameOf(main); }));
    QTest::keyClick(QApplication::activeWindow(), Qt::Key_Q, Qt::AltModifier);
    // OnCommand logs a command before acting on it, so the log-in command comes first although its
    // question was still open at the time.
    EXPECT_EQ(main.Commands, (std::vector<int>{resources::CmLogIn, resources::CmQuit}));
}

}  // namespace
