#include "platform/qt/QtHost.h"

#include <QCursor>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

using platform::CursorKind;

Qt::CursorShape Shown() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr ? cursor->shape() : Qt::ArrowCursor;
}

TEST(QtHostTest, CursorChangesReplaceEachOtherAndArrowEndsThem) {
    platform::Host& host = platform::CurrentHost();
    EXPECT_EQ(host.SetCursor(CursorKind::Hourglass), CursorKind::Arrow);
    EXPECT_EQ(Shown(), Qt::WaitCursor);
    EXPECT_EQ(host.SetCursor(CursorKind::Crosshair), CursorKind::Hourglass);
    EXPECT_EQ(Shown(), Qt::CrossCursor);
    EXPECT_EQ(host.SetCursor(CursorKind::Arrow), CursorKind::Crosshair);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "no cursor left stacked";
}

}  // namespace
