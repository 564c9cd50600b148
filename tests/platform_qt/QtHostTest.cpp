#include "platform/qt/QtHost.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <fstream>

#include "support/TemporaryDirectory.h"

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

// The file dialog opens in the directory asked for and gives the chosen file's path, or nothing.
TEST(QtHostTest, TheFileDialogStartsInItsDirectoryAndGivesTheChosenPath) {
    const test_support::TemporaryDirectory dir;
    std::ofstream(dir.Path() / "vega.fits") << "SIMPLE  =";
    std::ofstream(dir.Path() / "notes.odt") << "";
    platform::Host& host = platform::CurrentHost();
    for (const bool choose : {true, false}) {
        SCOPED_TRACE(choose ? "chosen" : "cancelled");
        QString shownDirectory;
        QTimer::singleShot(0, [&shownDirectory, choose] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "a file dialog is up";
            shownDirectory = dialog->directory().absolutePath();
            EXPECT_EQ(dialog->windowTitle(), "Load Own Spectrum");
            if (choose) {
                dialog->selectFile("vega.fits");
                QMetaObject::invokeMethod(dialog, "accept");
                // A file it cannot find keeps the dialog open: the test fails instead of waiting.
                QTimer::singleShot(200, dialog, [dialog] { QMetaObject::invokeMethod(dialog, "reject"); });
            } else {
                QMetaObject::invokeMethod(dialog, "reject");
            }
        });
        const std::string chosen =
            host.AskOpenFileName(nullptr, "Load Own Spectrum", dir.Path().string(), "Spectra (*.fits);;All files (*)");
        EXPECT_EQ(shownDirectory, QDir(QString::fromStdString(dir.Path().string())).absolutePath());
        EXPECT_EQ(chosen, choose ? (dir.Path() / "vega.fits").string() : "");
    }
}

}  // namespace
