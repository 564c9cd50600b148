/*
 * Checks the host's cursor switching and its file dialog against what Qt itself reports. The
 * cursor is read back from the application's override cursor, while the file dialog, which blocks
 * in a modal loop, is answered by a callback queued before the call. Both tests use the host from
 * CurrentHost, and the cursor test ends on Arrow so that no override is left behind.
 */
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

// No override cursor counts as the arrow, because the host shows Arrow by removing its override.
Qt::CursorShape Shown() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr ? cursor->shape() : Qt::ArrowCursor;
}

TEST(QtHostTest, CursorChangesReplaceEachOtherAndArrowEndsThem) {
    platform::Host& host = platform::CurrentHost();
    // SetCursor returns the kind it replaces, so the three calls give Arrow, Hourglass and
    // Crosshair in turn.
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
        // Built through QDir, as the dialog's own path is, so that the two compare equal as
        // strings.
        const QString expected = QDir(QString::fromStdString(dir.Path().string())).absolutePath();
        QTimer::singleShot(0, [&shownDirectory, &expected, choose] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "a file dialog is up";
            shownDirectory = dialog->directory().absolutePath();
            EXPECT_EQ(dialog->windowTitle(), "Load Own Spectrum");
            // Elsewhere the file is not there to choose: the dialog would wait behind its warning.
            if (choose && shownDirectory == expected) {
                // accept is protected in QFileDialog, so it is invoked by name through the
                // meta-object system.
                dialog->selectFile("vega.fits");
                QMetaObject::invokeMethod(dialog, "accept");
            } else {
                // Also taken when the dialog opened in the wrong directory, so the call returns
                // and the checks below report it.
                QMetaObject::invokeMethod(dialog, "reject");
            }
        });
        const std::string chosen =
            host.AskOpenFileName(nullptr, "Load Own Spectrum", dir.Path().string(), "Spectra (*.fits);;All files (*)");
        EXPECT_EQ(shownDirectory, expected);
        EXPECT_EQ(chosen, choose ? (dir.Path() / "vega.fits").string() : "");
    }
}

}  // namespace
