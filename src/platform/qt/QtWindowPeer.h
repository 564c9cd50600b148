#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

#include "platform/Host.h"
#include "platform/Window.h"
#include "platform/qt/PeriodicTimer.h"
#include "platform/qt/QtMenuBar.h"
#include "platform/qt/RasterCanvas.h"

class QAccessibleInterface;
class QKeyEvent;
class QRegion;
class QMouseEvent;
class QWheelEvent;

namespace platform::qt {

// One window of the program on the Qt screen. A top-level window (no parent, or a pop-up) is a
// Qt window of its own, raised above its owner's whenever that comes to the front, with the menu
// bar above a client area of exactly the window's size; a child window is a widget inside its
// parent's client area. The frame's close box and minimise box reach the window as the window
// manager's requests (Window::CloseFromOutside, MinimizedFromOutside). The client
// widget shows the window's canvas; Paint runs on the first paint after the window appears
// (shown, shown again, restored) and after Invalidate, every other paint only shows the image.
class QtWindowPeer final : public WindowPeer {
public:
    explicit QtWindowPeer(Window& window);
    QtWindowPeer(const QtWindowPeer&) = delete;
    QtWindowPeer& operator=(const QtWindowPeer&) = delete;
    ~QtWindowPeer() override;

    Canvas& GetCanvas() override { return canvas_; }
    void Invalidate() override;
    void Show() override;
    void Hide() override;
    void Minimize() override;
    void Activate() override;
    bool IsMinimized() const override;
    bool IsVisible() const override;
    Rect FrameOnScreen() const override;
    Point ClientOnScreen() const override;
    void TitleChanged() override;
    void MenuChanged() override;
    void SystemCloseChanged() override;
    void ButtonsChanged() override;
    void ScrollerChanged() override;
    void AccessibleTextChanged() override;
    void TakeFocus() override;
    void Moved() override;
    void SetCapture(bool captured) override;
    void SetTimer(int id, int periodMs) override;
    void KillTimer(int id) override;
    void Destroyed() override;

    // The widget of the client area; the Qt window holding it is Client()->window().
    QWidget* Client() const;
    // The menu bar above the client area, or null.
    QMenuBar* MenuBar() const { return menuBar_ ? menuBar_->Bar() : nullptr; }

    // The client widget of a window of this host, or null (no window, or not created).
    static QWidget* ClientOf(const Window* window);
    // The Qt window of the program's window whose message is being handled, or null.
    static QWidget* HandlingFrame();
    // The accessibility factory the host installs: client areas are canvases.
    static QAccessibleInterface* AccessibleClient(const QString& className, QObject* object);
    // Puts the windows owned by the program's window in this Qt window above it again.
    static void RaiseOwnedOf(QWidget* frame);
    // Every owner that the window manager's stacking order (X window ids, from the bottom up) puts
    // above a window it owns puts its owned windows above it again.
    static void KeepOwnedAboveIn(const std::vector<std::uint64_t>& order);

private:
    class ClientWidget;
    class FrameWidget;
    class DoubleClickFilter;
    class ButtonKeyFilter;
    class RaiseFilter;

    Qt::WindowFlags FrameFlags() const;
    // The widget that is shown and hidden: the frame of a top-level window, the client of a child.
    QWidget* Outer() const;
    void PaintClient(QWidget& widget, const QRegion& region);
    // The window's name and description for assistive technology: its title, or the caption of the
    // client area, and its accessible text.
    void DescribeClient();
    void PaintNow();
    // Asks the window system to show the areas of the canvas that drawing changed.
    void FlushChanges();
    QScrollBar* AddScrollBar(Qt::Orientation orientation);
    // A held button reports pressed, released and double-clicked instead of clicked.
    void ConnectHeld(QPushButton& button, int id);
    void Mouse(const QMouseEvent& event);
    void Wheel(const QWheelEvent& event);
    // A click in a window brings it to the front: the windows of its top-level owner go above it.
    void KeepOwnedAbove();
    // False for keys the program does not use. `down` for a press, false for a release.
    bool Key(const QKeyEvent& event, bool down);
    void ClientResized();
    void MouseNow(const QMouseEvent& event);
    // Runs a handler of the window, which dialogs and message boxes then sit over.
    void Dispatch(const std::function<void()>& handler);
    void CloseRequested();
    void StateChanged();
    void FrameMoved();
    // The owner came to the front: its owned windows go above it again.
    void RaiseOwned();

    Window& window_;
    RasterCanvas canvas_;
    QPointer<FrameWidget> frame_;
    QPointer<ClientWidget> client_;
    std::unique_ptr<QtMenuBar> menuBar_;
    std::map<int, QPointer<QPushButton>> buttons_;
    std::map<int, std::unique_ptr<PeriodicTimer>> timers_;
    bool paintQueued_ = false;
    bool placed_ = false;
    // The first placement is done: later moves of the frame are the user's.
    bool settled_ = false;
    int wheelAngle_ = 0;
    static constexpr int FramePlacementDelayMs = 100;
    static constexpr int MinimumResizedClient = 60;
    static constexpr int FocusFrameWidth = 2;
    QPointer<QScrollBar> verticalBar_;
    QPointer<QScrollBar> horizontalBar_;
    bool flushQueued_ = false;
    bool destroyed_ = false;
};

}  // namespace platform::qt
