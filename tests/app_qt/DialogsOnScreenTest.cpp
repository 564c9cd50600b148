#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "platform/Dialog.h"
#include "platform/Resources.h"
#include "platform/qt/QtDialog.h"
#include "platform/qt/QtHost.h"

namespace {

// Every dialog of the program, opened on the lab's 1280 x 1024 screen (run at scale 1 and at
// QT_SCALE_FACTOR=2 by CTest): it lies inside the screen, and every button of it can be brought
// into view and pressed.
TEST(DialogsOnScreen, EveryDialogFitsTheScreenWithItsButtonsReachable) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect room = screen->availableGeometry();
    if (screen->geometry().size() * screen->devicePixelRatio() != QSize(1280, 1024)) {
        GTEST_SKIP() << "needs the offscreen screen of 1280 x 1024 (tests/app_qt/screen-1280x1024.json)";
    }
    platform::qt::QtHost host;
    int ran = 0;
    for (const platform::DialogTemplate& t : platform::AllDialogResources()) {
        SCOPED_TRACE(t.Name);
        platform::Dialog dialog(nullptr, t.Name);
        platform::qt::QtDialog shown(dialog, nullptr);
        shown.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
        const QRect frame = shown.frameGeometry();
        EXPECT_TRUE(room.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                          << frame.height() << " on a screen of " << room.width() << "x"
                                          << room.height();
        auto* scroller = shown.findChild<QScrollArea*>();
        for (QPushButton* button : shown.findChildren<QPushButton*>()) {
            if (scroller != nullptr) scroller->ensureWidgetVisible(button, 0, 0);
            const QRect at(button->mapTo(&shown, QPoint(0, 0)), button->size());
            EXPECT_TRUE(shown.rect().contains(at)) << button->text().toStdString() << " cannot be brought into view";
        }
        ++ran;
    }
    EXPECT_GT(ran, 10);
}

}  // namespace
