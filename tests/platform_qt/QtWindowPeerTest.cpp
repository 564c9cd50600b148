/*
 * Drives a real Qt window through platform::Window and checks both directions: calls on the window
 * must change the widgets, and simulated input on the widgets must arrive in the window's
 * handlers. ProbeWindow logs the handler calls in counters and vectors, which the tests compare
 * with the input they sent. The fixture creates the window, takes its peer and client widget,
 * shows it and waits for the first Paint, so a test body starts with a painted window. Work that
 * goes through the event loop is awaited with qWaitFor before it is checked.
 */
#include "platform/qt/QtWindowPeer.h"

#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/Window.h"
#include "resources/CommandIds.h"

namespace {

using platform::Point;
using platform::Rect;
using platform::qt::QtWindowPeer;

constexpr int GoButton = 7;
constexpr int HoldButton = 8;

// A main window as the program's would be: the main menu, a push button, a red square in Paint.
class ProbeWindow final : public platform::Window {
public:
    ProbeWindow() : Window(nullptr, "Probe") {
        Attr.Client = Rect::FromSize(40, 30, 320, 200);
        Attr.MenuName = "MAIN_MENU";
        Attr.IconName = "ICON_1";
        Attr.Background = platform::LightGray;
    }

    void SetupWindow() override {
        AddButton(GoButton, "&Go", Rect::FromSize(200, 150, 90, 28));
        // The last argument makes this a held button: it reports through OnButtonMouse and not
        // through OnButton.
        AddButton(HoldButton, "N", Rect::FromSize(20, 150, 25, 25), true);
    }
    void Paint(platform::Canvas& canvas) override {
        ++Paints;
        // The square covers x and y from 0 to 9, so the paint test finds red at (5, 5) and
        // background at (50, 50).
        canvas.FillRect(Rect{0, 0, 10, 10}, platform::Brush{false, platform::Rgb(255, 0, 0)});
    }
    void OnCommand(int command) override { Commands.push_back(command); }
    void OnButton(int id) override { Buttons.push_back(id); }
    void OnButtonMouse(int id, platform::ButtonAction action) override {
        if (id == HoldButton) Held.push_back(action);
    }
    void OnTimer(int id) override { Timers.push_back(id); }
    void OnButtonDown(platform::MouseButton button, Point at) override {
        if (button == platform::MouseButton::Left) Presses.push_back(at);
    }

    int Paints = 0;
    std::vector<int> Commands;
    std::vector<int> Buttons;
    std::vector<platform::ButtonAction> Held;
    std::vector<int> Timers;
    std::vector<Point> Presses;
};

// A window that says when it is gone.
class Plain final : public platform::Window {
public:
    Plain(Window* parent, unsigned style, Rect client, bool& deleted) : Window(parent, "Plain"), deleted_(deleted) {
        Attr.Style = style;
        Attr.Client = client;
    }
    ~Plain() override { deleted_ = true; }

private:
    bool& deleted_;
};

class QtWindowPeerTest : public testing::Test {
protected:
    // Create must come before Peer and Client are asked for. A window can be exposed before its
    // Paint has run, hence the second wait. A fatal failure here makes GoogleTest skip the test
    // body.
    void SetUp() override {
        window.Create();
        peer = dynamic_cast<QtWindowPeer*>(window.Peer());
        ASSERT_NE(peer, nullptr);
        client = peer->Client();
        window.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(client->window()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return window.Paints > 0; }));
    }

    // Renders the client widget into an image, in client coordinates. This sends the widget a
    // paint event but does not run Window::Paint, as the unchanged Paints count in the paint test
    // shows.
    QColor ShownAt(int x, int y) { return client->grab().toImage().pixelColor(x, y); }

    ProbeWindow window;
    // Not owned: both pointers are taken from the window in SetUp. The frame around the client is
    // reached with client->window().
    QtWindowPeer* peer = nullptr;
    QWidget* client = nullptr;
};

TEST_F(QtWindowPeerTest, ClientAreaHasTheWindowsSizeAndPlace) {
    EXPECT_EQ(client->size(), QSize(320, 200));
    EXPECT_EQ(client->window()->pos(), QPoint(40, 30));
    EXPECT_EQ(client->window()->windowTitle(), QString("Probe"));
    EXPECT_FALSE(client->window()->windowIcon().isNull());
    EXPECT_TRUE(window.IsVisible());
}

TEST_F(QtWindowPeerTest, MenuBarShowsTheMenuAndItsChanges) {
    QMenuBar* bar = peer->MenuBar();
    ASSERT_NE(bar, nullptr);
    // The right-justified entry sits in a second menu bar used as corner widget, so the entries
    // are gathered from both bars, left one first.
    auto* right = qobject_cast<QMenuBar*>(bar->cornerWidget(Qt::TopRightCorner));
    ASSERT_NE(right, nullptr) << "the right-justified Help menu";
    QStringList entries;
    for (QAction* a : bar->actions()) entries << a->text();
    for (QAction* a : right->actions()) entries << a->text();
    EXPECT_EQ(entries, QStringList({"&Log In...", "&Run", "&Field...", "&Telescope", "&Quit", "&Help"}));

    // The same QAction is read before and after EnableCommand, so the change has to reach the
    // existing action; building a new menu would not pass.
    QAction* field = bar->actions()[2];
    EXPECT_FALSE(field->isEnabled()) << "grayed in the resource";
    window.GetMenu()->EnableCommand(resources::CmField, true);
    EXPECT_TRUE(field->isEnabled());

    QMenu* telescope = bar->actions()[3]->menu();
    ASSERT_NE(telescope, nullptr);
    QAction* access04 = telescope->actions()[2];
    EXPECT_EQ(access04->text(), QString("Access 0.4 Meter"));
    EXPECT_TRUE(access04->isChecked());
    window.GetMenu()->CheckCommand(resources::CmAccess04, false);
    EXPECT_FALSE(access04->isChecked());
}

TEST_F(QtWindowPeerTest, MenuCommandsReachTheWindowByKeyboardAndClick) {
    // Alt+Q is the mnemonic of "&Quit", an entry of the bar itself.
    client->window()->activateWindow();
    // Qt matches shortcuts against the active window, so the key may be sent only once activation
    // has come through.
    ASSERT_TRUE(QTest::qWaitForWindowActive(client->window()));
    QTest::keyClick(client->window(), Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(window.Commands, std::vector<int>({resources::CmQuit}));

    window.Commands.clear();
    QMenuBar* bar = peer->MenuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions()[0]).center());
    EXPECT_EQ(window.Commands, std::vector<int>({resources::CmLogIn}));
}

TEST_F(QtWindowPeerTest, PushButtonClickReachesOnButton) {
    // The client holds two push buttons; the geometry checked below settles that this is GoButton.
    auto* button = client->findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry(), QRect(200, 150, 90, 28));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(window.Buttons, std::vector<int>({GoButton}));

    window.EnableButton(GoButton, false);
    EXPECT_FALSE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(window.Buttons.size(), 1u) << "a grayed button does nothing";
}

TEST_F(QtWindowPeerTest, AHeldButtonReportsPressReleaseAndDoubleClickButNoClick) {
    using platform::ButtonAction;
    QPushButton* button = nullptr;
    for (auto* b : client->findChildren<QPushButton*>()) {
        if (b->text() == "N") button = b;
    }
    ASSERT_NE(button, nullptr);
    QTest::mousePress(button, Qt::LeftButton);
    EXPECT_EQ(window.Held, std::vector<ButtonAction>({ButtonAction::Pressed}));
    QTest::mouseRelease(button, Qt::LeftButton);
    // The double click must add a single entry: no further Pressed before it and no Released after
    // it.
    QTest::mouseDClick(button, Qt::LeftButton);
    EXPECT_EQ(window.Held, std::vector<ButtonAction>({ButtonAction::Pressed, ButtonAction::Released,
                                                      ButtonAction::DoubleClicked}));
    EXPECT_TRUE(window.Buttons.empty()) << "held buttons are not clicked";
}

TEST_F(QtWindowPeerTest, PaintRunsOnShowAndInvalidateButNotOnAPlainUpdate) {
    EXPECT_EQ(window.Paints, 1);
    EXPECT_EQ(ShownAt(5, 5), QColor(255, 0, 0));
    EXPECT_EQ(ShownAt(50, 50), QColor(192, 192, 192)) << "the background";

    // Drawing outside Paint stays on the screen through ordinary repaints.
    window.OwnCanvas().SetPixel(60, 60, platform::Black);
    // repaint() paints before it returns, so the results can be checked without waiting. The
    // canvas keeps its picture, and the black point comes from there, not from another Paint.
    client->repaint();
    EXPECT_EQ(ShownAt(60, 60), QColor(0, 0, 0));
    EXPECT_EQ(window.Paints, 1);

    window.Invalidate();
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.Paints == 2; }));
    EXPECT_EQ(ShownAt(60, 60), QColor(192, 192, 192)) << "Invalidate fills with the background first";

    window.Minimize();
    EXPECT_TRUE(window.IsMinimized());
    window.Show();
    EXPECT_FALSE(window.IsMinimized());
    // A lower bound, since restoring may paint more than once.
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.Paints >= 3; })) << "restored from minimised";
}

TEST_F(QtWindowPeerTest, TimerFiresAgainAndAgain) {
    window.SetTimer(3, 5);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.Timers.size() >= 2; }));
    // The number of firings depends on timing, so the expected vector is made as long as the log,
    // filled with the id 3.
    EXPECT_EQ(window.Timers, std::vector<int>(window.Timers.size(), 3));
    window.KillTimer(3);
}

TEST_F(QtWindowPeerTest, MousePressArrivesInClientCoordinates) {
    QTest::mousePress(client, Qt::LeftButton, {}, QPoint(17, 23));
    QTest::mouseRelease(client, Qt::LeftButton, {}, QPoint(17, 23));
    ASSERT_EQ(window.Presses.size(), 1u);
    EXPECT_EQ(window.Presses[0], (Point{17, 23}));
}

TEST_F(QtWindowPeerTest, GrayedSystemCloseKeepsTheWindow) {
    window.GraySystemClose();
    QWidget* frame = client->window();
    EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // QWidget::setWindowFlags hides the widget it changes, so this catches a frame left hidden
    // afterwards.
    EXPECT_TRUE(frame->isVisible()) << "changing the frame keeps it on the screen";
    frame->close();
    EXPECT_FALSE(window.Destroyed());
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(QtWindowPeerTest, ChildSitsInTheClientAreaAndPopupOnTop) {
    bool childGone = false;
    bool popupGone = false;
    // AddChild takes ownership and returns a plain pointer, good for as long as the window keeps
    // the object.
    auto* child = window.AddChild(std::make_unique<Plain>(&window, platform::StyleChild,
                                                          Rect::FromSize(10, 20, 50, 40), childGone));
    auto* popup = window.AddChild(std::make_unique<Plain>(&window, platform::StylePopup | platform::StyleCaption |
                                                                       platform::StyleSysMenu,
                                                          Rect::FromSize(100, 90, 60, 30), popupGone));
    QWidget* childClient = QtWindowPeer::ClientOf(child);
    QWidget* popupClient = QtWindowPeer::ClientOf(popup);
    ASSERT_NE(childClient, nullptr);
    ASSERT_NE(popupClient, nullptr);
    // A child's client is placed directly in the parent's client, while the pop-up below has a
    // top-level window of its own.
    EXPECT_EQ(childClient->parentWidget(), client);
    EXPECT_EQ(childClient->geometry(), QRect(10, 20, 50, 40));
    EXPECT_FALSE(child->IsVisible()) << "not shown before Show";
    child->Show();
    EXPECT_TRUE(child->IsVisible());

    EXPECT_EQ(popupClient->window()->parentWidget(), client->window()) << "kept on top of its parent";
    EXPECT_EQ(popupClient->size(), QSize(60, 30));
    popup->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popupClient->window()));
    // Closing the pop-up destroys it; the object goes once the event loop is back.
    popupClient->window()->close();
    // Destruction has two stages: the window counts as destroyed at once, but the object still
    // exists, so it can be asked here.
    EXPECT_TRUE(popup->Destroyed());
    EXPECT_FALSE(popupGone);
    ASSERT_TRUE(QTest::qWaitFor([&popupGone] { return popupGone; }));
    // The popup pointer is dangling by now; only the parent's list is read, which must have
    // dropped the pop-up and kept the child.
    EXPECT_EQ(window.Children().size(), 1u);
    EXPECT_FALSE(childGone);
}

}  // namespace

namespace {

// Counts the client's repaints and keeps the region of the last.
class PaintWatcher final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++Paints;
            Last = static_cast<QPaintEvent*>(event)->region();
        }
        // The base class returns false, so the event goes on to the client and the painting still
        // happens.
        return QObject::eventFilter(watched, event);
    }
    int Paints = 0;
    QRegion Last;
};

// Drawing outside Paint reaches the screen in one repaint of what it changed, not of the window.
TEST_F(QtWindowPeerTest, DrawingRepaintsOnlyWhatItChangedOnce) {
    // Lets repaints left over from showing the window run out, so that they are not counted.
    QTest::qWait(50);
    PaintWatcher watcher;
    client->installEventFilter(&watcher);
    platform::Canvas& dc = window.OwnCanvas();
    // The rows are 60 + x % 5, that is 60 to 64, so the points lie in the 40 by 5 rectangle
    // checked below; x = 103 gives row 63, read at the end.
    for (int x = 100; x < 140; ++x) dc.SetPixel(x, 60 + x % 5, platform::Black);
    dc.TextOut(100, 120, "Photon Count: 12");
    ASSERT_TRUE(QTest::qWaitFor([&watcher] { return watcher.Paints > 0; }));
    // Gives a second repaint time to turn up; without this wait the count of 1 would prove little.
    QTest::qWait(50);
    EXPECT_EQ(watcher.Paints, 1) << "one repaint for all the drawing of a message";
    EXPECT_TRUE(watcher.Last.contains(QRect(100, 60, 40, 5)));
    EXPECT_TRUE(watcher.Last.contains(QPoint(105, 125)));
    EXPECT_FALSE(watcher.Last.contains(QPoint(10, 10))) << "the rest of the window is not copied";
    // Grabbing sends the client one more paint event, so this must follow the checks on the
    // watcher.
    EXPECT_EQ(ShownAt(103, 63), QColor(Qt::black));
    client->removeEventFilter(&watcher);
}

}  // namespace
