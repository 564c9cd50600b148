/*
 * Checks how Qt's key, resize and accessibility events reach a platform::Window, and how a raster
 * canvas keeps its pixels when resized. KeyWindow and HoldWindow log the callbacks they receive.
 * The tests create a window, take its client widget from QtWindowPeer::ClientOf, send events to
 * that widget or to its frame, and compare the log or the window's state. The canvas test needs no
 * window.
 */
#include <string>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/Window.h"
#include "platform/qt/QtWindowPeer.h"
#include "platform/qt/RasterCanvas.h"

namespace {

using platform::Key;
using platform::Rect;
using platform::qt::QtWindowPeer;

// Records the keys and sizes it is told of.
class KeyWindow final : public platform::Window {
public:
    explicit KeyWindow(unsigned style) : Window(nullptr, "Keys") {
        Attr.Style = style;
        Attr.Client = Rect::FromSize(60, 50, 300, 200);
    }
    void SetupWindow() override { AddButton(1, "Button", Rect::FromSize(10, 10, 80, 28)); }
    void OnKey(Key key) override { Keys.push_back(key); }
    void OnSize(int width, int height) override { Sizes.push_back(QSize(width, height)); }

    std::vector<Key> Keys;
    std::vector<QSize> Sizes;
};

constexpr unsigned Fixed = platform::StylePopup | platform::StyleCaption | platform::StyleSysMenu;
// Adds both the sizing border and the maximise box, the pair that makes a window resizable.
constexpr unsigned Sizable = Fixed | platform::StyleThickFrame | platform::StyleMaximizeBox;

// Uses EXPECT because the fatal ASSERT macros cannot stand in a function that returns a value.
QWidget* Shown(KeyWindow& window) {
    window.Create();
    QWidget* client = QtWindowPeer::ClientOf(&window);
    window.Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(client->window()));
    return client;
}

TEST(QtKeysAndSize, TheKeysTheProgramUsesReachTheWindowEvenAfterAButtonClick) {
    KeyWindow window(Fixed);
    QWidget* client = Shown(window);
    auto* button = client->findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    // By default a Qt push button takes the focus when clicked, and the keys would then go to it
    // instead of the client area.
    QTest::mouseClick(button, Qt::LeftButton);
    for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Left, Qt::Key_Right,
                        Qt::Key_Up, Qt::Key_Down, Qt::Key_Return, Qt::Key_Enter, Qt::Key_A}) {
        QTest::keyClick(client, key);
    }
    // Eleven keys go in and ten come out: Return and the keypad's Enter both arrive as
    // Key::Return, and the letter A does not reach OnKey.
    EXPECT_EQ(window.Keys, (std::vector<Key>{Key::PageDown, Key::PageUp, Key::Plus, Key::Minus, Key::Left, Key::Right,
                                             Key::Up, Key::Down, Key::Return, Key::Return}));
    EXPECT_EQ(QApplication::focusWidget(), client) << "the button took no focus";
}

// Records when keys go down and come up, and the letters typed.
class HoldWindow final : public platform::Window {
public:
    HoldWindow() : Window(nullptr, "Hold") {
        Attr.Style = Fixed;
        Attr.Client = Rect::FromSize(60, 50, 300, 200);
    }
    void SetupWindow() override { AddButton(1, "Button", Rect::FromSize(10, 10, 80, 28)); }
    void OnKey(Key key) override { Log.push_back("key " + std::to_string(static_cast<int>(key))); }
    void OnKeyDown(Key key) override { Log.push_back("down " + std::to_string(static_cast<int>(key))); }
    void OnKeyUp(Key key) override { Log.push_back("up " + std::to_string(static_cast<int>(key))); }
    void OnChar(char c) override { Log.push_back(std::string("char ") + c); }

    std::vector<std::string> Log;
};

// Sends one half of a key stroke at a time with the repeat flag under the test's control, which
// QTest::keyClick does not offer.
void SendKey(QWidget* to, QEvent::Type type, Qt::Key key, bool autoRepeat, const QString& text = {}) {
    QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
    QApplication::sendEvent(to, &event);
}

TEST(QtKeysAndSize, AHeldKeyGoesDownAndUpOnceWhileItsRepeatsReachOnKey) {
    HoldWindow window;
    window.Create();
    QWidget* client = QtWindowPeer::ClientOf(&window);
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(client->window()));
    auto* button = client->findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->focusPolicy(), Qt::TabFocus) << "Tab reaches the button, a click does not focus it";
    // Held on the button with the focus: the arrow reaches the window and moves no focus on.
    button->setFocus(Qt::TabFocusReason);
    // A held key as Qt reports it: the first press gives "down" and "key", the repeat's release
    // gives nothing, the repeat's press gives "key" alone, and the real release gives "up".
    SendKey(button, QEvent::KeyPress, Qt::Key_Left, false);
    SendKey(button, QEvent::KeyRelease, Qt::Key_Left, true);
    SendKey(button, QEvent::KeyPress, Qt::Key_Left, true);
    SendKey(button, QEvent::KeyRelease, Qt::Key_Left, false);
    EXPECT_EQ(QApplication::focusWidget(), button);
    // The letter leaves a single entry, with no down, up or key beside it, and the typed "d"
    // arrives in upper case.
    SendKey(client, QEvent::KeyPress, Qt::Key_D, false, "d");
    SendKey(client, QEvent::KeyRelease, Qt::Key_D, false, "d");
    const std::string left = std::to_string(static_cast<int>(Key::Left));
    EXPECT_EQ(window.Log, (std::vector<std::string>{"down " + left, "key " + left, "key " + left, "up " + left, "char D"}));
}

// The canvas goes by the window's title until SetAccessibleName gives it another name; the frame
// still answers with the title "Hold" afterwards.
TEST(QtKeysAndSize, AClientAreaIsACanvasWithItsNameAndText) {
    HoldWindow window;
    window.Create();
    QWidget* client = QtWindowPeer::ClientOf(&window);
    window.SetAccessibleText("Two stars in view.");
    // The same interface is asked again after the texts change, so it has to give current values,
    // not those at the time of the query.
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(client);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->role(), QAccessible::Canvas);
    EXPECT_EQ(canvas->text(QAccessible::Name), "Hold");
    EXPECT_EQ(canvas->text(QAccessible::Description), "Two stars in view.");
    window.SetAccessibleName("Sky view");
    window.SetAccessibleText("One star in view.");
    EXPECT_EQ(canvas->text(QAccessible::Name), "Sky view");
    EXPECT_EQ(canvas->text(QAccessible::Description), "One star in view.");
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(client->findChild<QPushButton*>());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(QAccessible::Name), "Button");
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(client->window());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(frame->text(QAccessible::Name), "Hold");
}

TEST(QtKeysAndSize, OnlyAWindowWithSizingBorderAndMaximiseBoxResizes) {
    KeyWindow fixed(Fixed);
    EXPECT_FALSE(fixed.Resizable());
    QWidget* fixedClient = Shown(fixed);
    // Equal minimum and maximum sizes are what keep a fixed window from being resized.
    EXPECT_EQ(fixedClient->minimumSize(), fixedClient->maximumSize());

    KeyWindow sizable(Sizable);
    ASSERT_TRUE(sizable.Resizable());
    QWidget* client = Shown(sizable);
    EXPECT_EQ(client->size(), QSize(300, 200));
    // The frame is changed by a difference because it may be larger than the client area. The
    // client must take the same change: 300 + 40 = 340 wide and 200 - 60 = 140 high.
    client->window()->resize(client->window()->size() + QSize(40, -60));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sizable.Sizes.empty(); }));
    EXPECT_EQ(sizable.Sizes.back(), QSize(340, 140));
    EXPECT_EQ(sizable.OwnCanvas().Width(), 340);
    // The stored rectangle follows the new size and keeps its position at 60, 50.
    EXPECT_EQ(sizable.Attr.Client, Rect::FromSize(60, 50, 340, 140));

    // The program sizes it too, without a size message.
    const std::size_t told = sizable.Sizes.size();
    sizable.MoveWindow(Rect::FromSize(60, 50, 250, 180));
    // Gives a late resize event time to arrive; without the wait, the unchanged count below could
    // be checked too early to mean anything.
    QTest::qWait(50);
    EXPECT_EQ(client->size(), QSize(250, 180));
    EXPECT_EQ(sizable.OwnCanvas().Height(), 180);
    EXPECT_EQ(sizable.Sizes.size(), told);
}

// Sizes and pixel positions are in the canvas's own units, and the image behind it is larger by
// the scale: 30 units wide is 60 image pixels at scale 2.
TEST(QtKeysAndSize, AResizedCanvasKeepsWhatFitsAndItsScale) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        platform::qt::RasterCanvas canvas(20, 10, scale);
        canvas.SetPixel(3, 4, platform::Black);
        canvas.SetPixel(19, 9, platform::Black);
        // Wider but lower: the pixel at 3, 4 survives, row 9 is cut off with the pixel at 19, 9,
        // and columns 20 to 29 are new.
        canvas.Resize(30, 8);
        EXPECT_EQ(canvas.Width(), 30);
        EXPECT_EQ(canvas.Height(), 8);
        EXPECT_EQ(canvas.Scale(), scale);
        EXPECT_EQ(canvas.Image().width(), 30 * scale);
        EXPECT_EQ(canvas.GetPixel(3, 4), platform::Black);
        EXPECT_EQ(canvas.GetPixel(25, 5), platform::White) << "the new part is white";
        EXPECT_EQ(canvas.GetPixel(4, 4), platform::White);
    }
}

}  // namespace
