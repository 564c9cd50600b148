#include "platform/qt/QtHost.h"

#include <cstdio>
#include <cstdlib>

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QScreen>

#include "platform/Window.h"
#include "platform/qt/FigureWriter.h"
#include "platform/qt/QtDialog.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/QtPrinter.h"
#include "platform/qt/QtSaveDialog.h"
#include "platform/qt/QtWindowPeer.h"
#include "platform/qt/RasterCanvas.h"
#include "platform/qt/StackingWatch.h"
#include "platform/qt/Windows1252.h"

namespace platform::qt {

namespace {

// Keeps a destroyed window until the event loop it was destroyed in gets back control.
class DoomedWindow final : public QObject {
public:
    DoomedWindow(std::unique_ptr<Window> window, QObject* parent) : QObject(parent), window_(std::move(window)) {}

private:
    std::unique_ptr<Window> window_;
};

bool OnScreen(const QWidget* frame) { return frame != nullptr && frame->isVisible() && !frame->isMinimized(); }

// Message boxes and dialogs sit over the modal window that is up, else over the given owner, else
// over the window whose message is being handled, else over the window the user works in; never
// at the screen's centre while a window of the program is there to own them.
QWidget* OwnerFor(const Window* preferred) {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    QWidget* client = QtWindowPeer::ClientOf(preferred);
    for (QWidget* frame : {client != nullptr ? client->window() : nullptr, QtWindowPeer::HandlingFrame()}) {
        if (OnScreen(frame)) return frame;
    }
    return QApplication::activeWindow();
}

// The keyboard goes back to the owner when a modal window closes, as on the platform the exercise
// comes from: a window manager does not always give it back, and the menu keys then do nothing.
// The windows it owns go above it again, since the window manager raises the owner it activates.
void ReturnFocus(const QPointer<QWidget>& owner) {
    if (!OnScreen(owner)) return;
    owner->activateWindow();
    QtWindowPeer::RaiseOwnedOf(owner);
}

}  // namespace

QtHost::QtHost() : stacking_(std::make_unique<StackingWatch>()) {
    // The program ends only through EndMessageLoop, never because a last window was closed.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QAccessible::installFactory(&QtWindowPeer::AccessibleClient);
}

QtHost::~QtHost() = default;

std::unique_ptr<WindowPeer> QtHost::CreatePeer(Window& window) { return std::make_unique<QtWindowPeer>(window); }

int QtHost::RunDialog(Dialog& dialog) {
    const QPointer<QWidget> owner = OwnerFor(dialog.Parent());
    int code = 0;
    {
        QtDialog shown(dialog, owner);
        code = shown.Run();
    }
    ReturnFocus(owner);
    return code;
}

void QtHost::ShowModeless(Dialog& dialog) {
    auto shown = std::make_unique<QtDialog>(dialog, OwnerFor(dialog.Parent()));
    shown->Open();
    modeless_[&dialog] = std::move(shown);
}

void QtHost::CloseModeless(Dialog& dialog) {
    auto it = modeless_.find(&dialog);
    if (it == modeless_.end()) return;
    const QPointer<QWidget> owner = it->second->parentWidget();
    modeless_.erase(it);
    ReturnFocus(owner);
}

void QtHost::PumpMessages() { QCoreApplication::processEvents(); }

std::unique_ptr<Printer> QtHost::DefaultPrinter(const std::string& fallbackFile) {
    return std::make_unique<QtPrinter>(fallbackFile);
}

int QtHost::ShowMessageBox(const std::string& text, const std::string& caption, unsigned style) {
    const QPointer<QWidget> owner = OwnerFor(nullptr);
    const int answer = RunMessageBox(owner, text, caption, style);
    ReturnFocus(owner);
    return answer;
}

std::string QtHost::AskOpenFileName(const Window* owner, const std::string& caption, const std::string& directory,
                                    const std::string& filters) {
    const QPointer<QWidget> parent = OwnerFor(owner);
    const QString chosen = QFileDialog::getOpenFileName(parent, ToQString(caption), QFile::decodeName(directory.c_str()),
                                                        ToQString(filters));
    ReturnFocus(parent);
    return chosen.isEmpty() ? std::string() : QFile::encodeName(chosen).toStdString();
}

void QtHost::Beep() { QApplication::beep(); }

Rect QtHost::ScreenArea() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return Rect{};
    const QRect area = screen->availableGeometry();
    return Rect::FromSize(area.x(), area.y(), area.width(), area.height());
}

CursorKind QtHost::SetCursor(CursorKind cursor) {
    const CursorKind before = cursor_;
    cursor_ = cursor;
    if (cursor == CursorKind::Arrow) {
        while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
        return before;
    }
    const QCursor shape(cursor == CursorKind::Hourglass ? Qt::WaitCursor : Qt::CrossCursor);
    if (QGuiApplication::overrideCursor() != nullptr) {
        QGuiApplication::changeOverrideCursor(shape);
    } else {
        QGuiApplication::setOverrideCursor(shape);
    }
    return before;
}

std::unique_ptr<Canvas> QtHost::CreateMemoryCanvas(int width, int height) {
    return std::make_unique<RasterCanvas>(width, height, ScreenScale());
}

std::unique_ptr<FigureCanvas> QtHost::CreateFigure(int width, int height) { return NewFigureCanvas(width, height); }

std::optional<std::string> QtHost::RenderFigure(const FigureCanvas& figure, FigureFormat format) {
    return FigureBytes(figure, format);
}

std::optional<SaveFileAnswer> QtHost::AskSaveFileName(const SaveFileQuestion& question) {
    const QPointer<QWidget> owner = OwnerFor(question.Owner);
    std::optional<SaveFileAnswer> answer = RunSaveDialog(owner, question);
    ReturnFocus(owner);
    return answer;
}

void QtHost::DeleteLater(std::unique_ptr<Window> window) {
    (new DoomedWindow(std::move(window), &doomed_))->deleteLater();
}

void QtHost::EndMessageLoop(int code) { QCoreApplication::exit(code); }

void QtHost::ExitProgram(int code) {
    std::fflush(nullptr);
    std::_Exit(code);
}

int QtHost::Run() { return QApplication::exec(); }

}  // namespace platform::qt
