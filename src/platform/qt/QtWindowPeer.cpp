#include "platform/qt/QtWindowPeer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QTimer>
#include <tuple>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "platform/Resources.h"
#include "platform/qt/IconImages.h"
#include "platform/qt/Windows1252.h"

namespace platform::qt {

// The client area: shows the canvas and passes the mouse on.
class QtWindowPeer::ClientWidget final : public QWidget {
public:
    ClientWidget(QtWindowPeer& peer, QWidget* parent) : QWidget(parent), peer_(peer) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
    }

    // A resizable window's layout starts the client area at the window's own size.
    QSize sizeHint() const override { return QSize(peer_.canvas_.Width(), peer_.canvas_.Height()); }

protected:
    void paintEvent(QPaintEvent* event) override { peer_.PaintClient(*this, event->region()); }
    // Shown for the first time, again, or restored from minimised (Qt shows the children of a
    // restored window anew): the window draws itself anew.
    void showEvent(QShowEvent*) override { peer_.Invalidate(); }
    void mousePressEvent(QMouseEvent* event) override { peer_.Mouse(*event); }
    void mouseReleaseEvent(QMouseEvent* event) override { peer_.Mouse(*event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { peer_.Mouse(*event); }
    void mouseMoveEvent(QMouseEvent* event) override { peer_.Mouse(*event); }
    void wheelEvent(QWheelEvent* event) override { peer_.Wheel(*event); }
    void keyPressEvent(QKeyEvent* event) override {
        if (!peer_.Key(*event, true)) QWidget::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        if (!peer_.Key(*event, false)) QWidget::keyReleaseEvent(event);
    }
    // The keyboard focus shows, on a drawn client area as on a button.
    void focusInEvent(QFocusEvent* event) override {
        QWidget::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QWidget::focusOutEvent(event);
        update();
    }
    void resizeEvent(QResizeEvent*) override { peer_.ClientResized(); }

private:
    QtWindowPeer& peer_;
};

// The Qt window of a top-level window: closing goes through the program.
class QtWindowPeer::FrameWidget final : public QWidget {
public:
    FrameWidget(QtWindowPeer& peer, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), peer_(peer) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        peer_.CloseRequested();
    }
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange) peer_.StateChanged();
        if (event->type() == QEvent::ActivationChange && isActiveWindow()) peer_.RaiseOwned();
    }
    void moveEvent(QMoveEvent* event) override {
        QWidget::moveEvent(event);
        peer_.FrameMoved();
    }

public:
    QtWindowPeer& Peer() const { return peer_; }

private:
    QtWindowPeer& peer_;
};

// The window manager brings a window to the front when it is clicked, anywhere: in the client
// area, on a button, in the menu bar, and again when one of its menus closes. Its owned windows go
// above it again at once.
class QtWindowPeer::RaiseFilter final : public QObject {
public:
    RaiseFilter(QtWindowPeer& peer, QObject* parent) : QObject(parent), peer_(peer) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) peer_.KeepOwnedAbove();
        if (event->type() == QEvent::Hide && qobject_cast<QMenu*>(watched) != nullptr) {
            QTimer::singleShot(0, this, [this] { peer_.KeepOwnedAbove(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QtWindowPeer& peer_;
};

namespace {

QPointer<QWidget>& Handling() {
    static QPointer<QWidget> frame;
    return frame;
}

}  // namespace

QWidget* QtWindowPeer::HandlingFrame() { return Handling(); }

QAccessibleInterface* QtWindowPeer::AccessibleClient(const QString& className, QObject* object) {
    (void)className;
    // A drawn client area is a canvas: its name says which, its description what it shows. The
    // frame around it is a window, as assistive technology expects of a top-level window.
    if (auto* client = dynamic_cast<ClientWidget*>(object)) return new QAccessibleWidget(client, QAccessible::Canvas);
    if (auto* frame = dynamic_cast<FrameWidget*>(object)) return new QAccessibleWidget(frame, QAccessible::Window);
    return nullptr;
}

namespace {

std::vector<QtWindowPeer*>& LivePeers() {
    static std::vector<QtWindowPeer*> peers;
    return peers;
}

}  // namespace

void QtWindowPeer::KeepOwnedAboveIn(const std::vector<std::uint64_t>& order) {
    const auto at = [&order](const QWidget* frame) {
        const auto it = std::find(order.begin(), order.end(), static_cast<std::uint64_t>(frame->winId()));
        return it == order.end() ? -1 : static_cast<int>(it - order.begin());
    };
    for (QtWindowPeer* peer : LivePeers()) {
        if (peer->destroyed_ || !peer->frame_ || !peer->frame_->isVisible() || peer->frame_->isMinimized()) continue;
        const int owner = at(peer->frame_);
        if (owner < 0) continue;
        bool below = false;
        peer->window_.ForEachOwned([&](Window& owned) {
            const auto* p = dynamic_cast<const QtWindowPeer*>(owned.Peer());
            if (p == nullptr || !p->frame_ || !owned.IsVisible() || owned.IsMinimized()) return;
            const int index = at(p->frame_);
            below |= index >= 0 && index < owner;
        });
        if (below) peer->RaiseOwned();
    }
}

void QtWindowPeer::RaiseOwnedOf(QWidget* frame) {
    if (auto* f = dynamic_cast<FrameWidget*>(frame)) f->Peer().RaiseOwned();
}

void QtWindowPeer::Dispatch(const std::function<void()>& handler) {
    if (destroyed_) return;
    const QPointer<QWidget> outer = Handling();
    Handling() = client_ ? client_->window() : nullptr;
    handler();
    Handling() = outer;
}

QWidget* QtWindowPeer::ClientOf(const Window* window) {
    if (window == nullptr) return nullptr;
    const auto* peer = dynamic_cast<const QtWindowPeer*>(window->Peer());
    return peer != nullptr ? peer->Client() : nullptr;
}

QtWindowPeer::QtWindowPeer(Window& window)
    : window_(window), canvas_(window.Attr.Client.Width(), window.Attr.Client.Height(), ScreenScale()) {
    LivePeers().push_back(this);
    const Window::Attributes& attr = window.Attr;
    canvas_.Fill(attr.Background);
    QWidget* parentClient = ClientOf(window.Parent());
    if ((attr.Style & StyleChild) != 0 && parentClient != nullptr) {
        client_ = new ClientWidget(*this, parentClient);
        client_->move(attr.Client.Left, attr.Client.Top);
        // Hidden until shown, also when the parent is shown first.
        client_->hide();
    } else {
        // An owned window's frame is a Qt window of its owner's, raised above it whenever the owner
        // comes to the front. It is no transient window for the window manager: some window managers
        // minimise a transient's owners along with it, and "Back" would take the main window away.
        frame_ = new FrameWidget(*this, parentClient != nullptr ? parentClient->window() : nullptr, FrameFlags());
        auto* layout = new QVBoxLayout(frame_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        client_ = new ClientWidget(*this, frame_);
        auto* grid = new QGridLayout;
        grid->setSpacing(0);
        grid->addWidget(client_, 0, 0);
        // Scroll bars stand outside the client area, as the window system puts them.
        if ((attr.Style & StyleVScroll) != 0) grid->addWidget(AddScrollBar(Qt::Vertical), 0, 1);
        if ((attr.Style & StyleHScroll) != 0) grid->addWidget(AddScrollBar(Qt::Horizontal), 1, 0);
        layout->addLayout(grid);
        if (const Menu* menu = window.GetMenu()) {
            menuBar_ = std::make_unique<QtMenuBar>(*menu, [this](int command) {
                Dispatch([this, command] { window_.OnCommand(command); });
            });
            layout->setMenuBar(menuBar_->Bar());
            auto* raise = new RaiseFilter(*this, menuBar_->Bar());
            menuBar_->Bar()->installEventFilter(raise);
            for (QMenu* popup : menuBar_->Bar()->findChildren<QMenu*>()) popup->installEventFilter(raise);
            for (QMenuBar* right : menuBar_->Bar()->findChildren<QMenuBar*>()) right->installEventFilter(raise);
        }
        frame_->setWindowTitle(ToQString(window.Title()));
        if (!attr.IconName.empty()) {
            frame_->setWindowIcon(QIcon(QPixmap::fromImage(ToQImage(IconResource(attr.IconName)))));
        }
        frame_->move(attr.Client.Left, attr.Client.Top);
    }
    if (window.Resizable()) {
        client_->setMinimumSize(MinimumResizedClient, MinimumResizedClient);
        if (frame_) frame_->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        client_->resize(attr.Client.Width(), attr.Client.Height());
    } else {
        client_->setFixedSize(attr.Client.Width(), attr.Client.Height());
    }
    client_->installEventFilter(new RaiseFilter(*this, client_));
    // All the drawing of a message reaches the screen in one update of the areas it changed.
    canvas_.SetChangeListener([this] {
        if (flushQueued_ || !client_) return;
        flushQueued_ = true;
        QTimer::singleShot(0, client_, [this] { FlushChanges(); });
    });
    DescribeClient();
}

QtWindowPeer::~QtWindowPeer() {
    std::erase(LivePeers(), this);
    canvas_.SetChangeListener(nullptr);
    timers_.clear();
    menuBar_.reset();
    // The frame takes the client with it; a child's client may already have gone with its parent.
    delete frame_.data();
    delete client_.data();
}

QWidget* QtWindowPeer::Client() const { return client_; }

QWidget* QtWindowPeer::Outer() const {
    if (frame_) return frame_;
    return client_;
}

Qt::WindowFlags QtWindowPeer::FrameFlags() const {
    const unsigned style = window_.Attr.Style;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if ((style & StyleCaption) != 0) {
        flags |= Qt::WindowTitleHint;
    } else if ((style & (StyleBorder | StyleThickFrame)) == 0) {
        flags |= Qt::FramelessWindowHint;
    }
    if ((style & StyleSysMenu) != 0) flags |= Qt::WindowSystemMenuHint;
    if (window_.ClosableFromOutside()) flags |= Qt::WindowCloseButtonHint;
    // No maximise box: the client area keeps its size.
    if ((style & StyleMinimizeBox) != 0) flags |= Qt::WindowMinimizeButtonHint;
    if (window_.Resizable()) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

void QtWindowPeer::Invalidate() {
    // Paint runs from the event loop, never inside Qt's paint event: a window's Paint may show a
    // message box, and a modal loop inside a paint event would repaint recursively.
    if (paintQueued_ || !client_) return;
    paintQueued_ = true;
    QTimer::singleShot(0, client_, [this] { PaintNow(); });
}

void QtWindowPeer::PaintNow() {
    paintQueued_ = false;
    Dispatch([this] {
        canvas_.Fill(window_.Attr.Background);
        window_.PaintWindow(canvas_);
    });
}

void QtWindowPeer::FlushChanges() {
    flushQueued_ = false;
    QRegion changed;
    for (const Rect& r : canvas_.TakeChanges()) changed += QRect(r.Left, r.Top, r.Width(), r.Height());
    if (client_ && !changed.isEmpty()) client_->update(changed);
}

void QtWindowPeer::PaintClient(QWidget& widget, const QRegion& region) {
    // Only what the window system asks for is copied from the canvas.
    QPainter painter(&widget);
    const int scale = canvas_.Scale();
    for (const QRect& r : region) {
        painter.drawImage(r, canvas_.Image(), QRect(r.topLeft() * scale, r.size() * scale));
    }
    if (widget.hasFocus()) {
        // Drawn over the image on the screen only: what the window reads back stays its own drawing.
        QPen pen(QColor(0, 90, 200), FocusFrameWidth, Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const int inset = FocusFrameWidth / 2;
        painter.drawRect(widget.rect().adjusted(inset, inset, -inset - 1, -inset - 1));
    }
}

void QtWindowPeer::DescribeClient() {
    if (!client_) return;
    const QString text = ToQString(window_.AccessibleText());
    if (frame_) frame_->setAccessibleName(ToQString(window_.Title()));
    client_->setAccessibleName(ToQString(window_.AccessibleName()));
    client_->setAccessibleDescription(text);
}

void QtWindowPeer::AccessibleTextChanged() {
    DescribeClient();
    if (!client_ || !QAccessible::isActive()) return;
    QAccessibleEvent event(client_.data(), QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void QtWindowPeer::TakeFocus() {
    if (client_) client_->setFocus(Qt::OtherFocusReason);
}

void QtWindowPeer::Mouse(const QMouseEvent& event) {
    Dispatch([this, &event] { MouseNow(event); });
}

void QtWindowPeer::MouseNow(const QMouseEvent& event) {
    // The pixel under the pointer, also where a high-density screen gives fractions.
    const Point at{static_cast<int>(std::floor(event.position().x())),
                   static_cast<int>(std::floor(event.position().y()))};
    if (event.type() == QEvent::MouseMove) {
        window_.OnMouseMove(at);
        return;
    }
    MouseButton button = MouseButton::Left;
    if (event.button() == Qt::RightButton) {
        button = MouseButton::Right;
    } else if (event.button() != Qt::LeftButton) {
        return;
    }
    switch (event.type()) {
        case QEvent::MouseButtonPress: window_.OnButtonDown(button, at); break;
        case QEvent::MouseButtonRelease: window_.OnButtonUp(button, at); break;
        case QEvent::MouseButtonDblClick:
            // Windows whose class does not ask for double clicks see a second press.
            if ((window_.Attr.Style & StyleDoubleClicks) != 0) {
                window_.OnDoubleClick(button, at);
            } else {
                window_.OnButtonDown(button, at);
            }
            break;
        default: break;
    }
}

void QtWindowPeer::Wheel(const QWheelEvent& event) {
    // Whole notches of 120, added up for wheels and pads that turn in smaller steps.
    constexpr int Notch = 120;
    wheelAngle_ += event.angleDelta().y();
    const int notches = wheelAngle_ / Notch;
    if (notches == 0) return;
    wheelAngle_ -= notches * Notch;
    Dispatch([this, notches] { window_.OnWheel(notches); });
}

void QtWindowPeer::KeepOwnedAbove() {
    const Window* top = &window_;
    while ((top->Attr.Style & StyleChild) != 0 && top->Parent() != nullptr) top = top->Parent();
    if (auto* peer = dynamic_cast<QtWindowPeer*>(top->Peer())) peer->RaiseOwned();
}

namespace {

std::optional<platform::Key> WindowKey(int qtKey) {
    static const std::map<int, platform::Key> keys = {
        {Qt::Key_Up, platform::Key::Up},         {Qt::Key_Down, platform::Key::Down},
        {Qt::Key_Left, platform::Key::Left},     {Qt::Key_Right, platform::Key::Right},
        {Qt::Key_PageUp, platform::Key::PageUp}, {Qt::Key_PageDown, platform::Key::PageDown},
        {Qt::Key_Home, platform::Key::Home},     {Qt::Key_End, platform::Key::End},
        {Qt::Key_Plus, platform::Key::Plus},     {Qt::Key_Minus, platform::Key::Minus},
        {Qt::Key_Return, platform::Key::Return}, {Qt::Key_Enter, platform::Key::Return},
    };
    auto it = keys.find(qtKey);
    if (it == keys.end()) return std::nullopt;
    return it->second;
}

// A printable key typed without Ctrl, Alt or Meta (those belong to menus and shortcuts).
std::optional<char> TypedChar(const QKeyEvent& event) {
    if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) return std::nullopt;
    const QString text = event.text();
    if (text.size() != 1) return std::nullopt;
    const QChar c = text.front();
    if (c.unicode() <= 0x20 || c.unicode() >= 0x7f) return std::nullopt;
    return static_cast<char>(c.toUpper().unicode());
}

}  // namespace

bool QtWindowPeer::Key(const QKeyEvent& event, bool down) {
    if (destroyed_) return false;
    if (const std::optional<platform::Key> key = WindowKey(event.key())) {
        // An auto-repeated key reaches OnKey again, but neither goes down nor comes up anew.
        const bool repeat = event.isAutoRepeat();
        Dispatch([this, key = *key, down, repeat] {
            if (!down) {
                if (!repeat) window_.OnKeyUp(key);
                return;
            }
            if (!repeat) window_.OnKeyDown(key);
            if (!destroyed_) window_.OnKey(key);
        });
        return true;
    }
    const std::optional<char> c = TypedChar(event);
    if (!c) return false;
    if (down) Dispatch([this, c = *c] { window_.OnChar(c); });
    return true;
}

void QtWindowPeer::ClientResized() {
    if (destroyed_ || !client_) return;
    const QSize size = client_->size();
    if (size.width() == canvas_.Width() && size.height() == canvas_.Height()) return;
    const Rect& client = window_.Attr.Client;
    window_.Attr.Client = Rect::FromSize(client.Left, client.Top, size.width(), size.height());
    canvas_.Resize(size.width(), size.height());
    Dispatch([this, size] { window_.OnSize(size.width(), size.height()); });
    Invalidate();
}

void QtWindowPeer::Moved() {
    const Rect& client = window_.Attr.Client;
    canvas_.Resize(client.Width(), client.Height());
    if (!client_) return;
    if (!window_.Resizable()) {
        client_->setFixedSize(client.Width(), client.Height());
    } else if (frame_) {
        const QSize extra = frame_->size() - client_->size();
        client_->resize(client.Width(), client.Height());
        frame_->resize(QSize(client.Width(), client.Height()) + extra);
    }
    if (frame_) {
        frame_->move(client.Left, client.Top);
    } else {
        client_->move(client.Left, client.Top);
    }
}

void QtWindowPeer::CloseRequested() {
    // A window blocked by a modal dialog or message box is never closed under its handler's feet.
    if (QApplication::activeModalWidget() != nullptr) return;
    Dispatch([this] { window_.CloseFromOutside(); });
}

void QtWindowPeer::RaiseOwned() {
    window_.ForEachOwned([](Window& owned) {
        auto* peer = dynamic_cast<QtWindowPeer*>(owned.Peer());
        if (!owned.IsVisible() || owned.IsMinimized() || peer == nullptr || !peer->frame_) return;
        peer->frame_->raise();
        peer->RaiseOwned();
    });
}

void QtWindowPeer::StateChanged() {
    if (frame_) window_.MinimizedFromOutside(frame_->isMinimized());
}

void QtWindowPeer::FrameMoved() {
    if (!settled_ || destroyed_ || !frame_ || !frame_->isVisible() || frame_->isMinimized()) return;
    const QPoint at = frame_->pos();
    const Rect& client = window_.Attr.Client;
    if (at.x() != client.Left || at.y() != client.Top) window_.MovedFromOutside(Point{at.x(), at.y()});
}

void QtWindowPeer::Show() {
    QWidget* outer = Outer();
    if (outer == nullptr) return;
    if (outer->isMinimized()) {
        outer->showNormal();
    } else {
        const bool first = frame_ && !frame_->isVisible() && !placed_;
        outer->show();
        if (first) {
            // Before the window manager framed the window its frame size is unknown, and the first move
            // put the client, not the frame, at the position: move again once the frame is known.
            placed_ = true;
            QTimer::singleShot(FramePlacementDelayMs, frame_, [this] {
                if (!frame_) return;
                frame_->move(window_.Attr.Client.Left, window_.Attr.Client.Top);
                settled_ = true;
            });
        }
    }
}

void QtWindowPeer::Hide() {
    if (QWidget* outer = Outer()) outer->hide();
}

void QtWindowPeer::Minimize() {
    if (frame_) frame_->showMinimized();
}

void QtWindowPeer::Activate() {
    QWidget* outer = Outer();
    if (outer == nullptr || !outer->isVisible()) return;
    outer->raise();
    outer->activateWindow();
}

bool QtWindowPeer::IsMinimized() const { return frame_ && frame_->isMinimized(); }

bool QtWindowPeer::IsVisible() const { return client_ && client_->isVisible(); }

Rect QtWindowPeer::FrameOnScreen() const {
    if (!client_) return window_.Attr.Client;
    const QRect r = frame_ ? frame_->frameGeometry()
                           : QRect(client_->mapToGlobal(QPoint(0, 0)), client_->size());
    return Rect::FromSize(r.x(), r.y(), r.width(), r.height());
}

Point QtWindowPeer::ClientOnScreen() const {
    if (!client_) return Point{window_.Attr.Client.Left, window_.Attr.Client.Top};
    const QPoint at = client_->mapToGlobal(QPoint(0, 0));
    return Point{at.x(), at.y()};
}

void QtWindowPeer::TitleChanged() {
    if (frame_) frame_->setWindowTitle(ToQString(window_.Title()));
    DescribeClient();
}

void QtWindowPeer::MenuChanged() {
    if (menuBar_) menuBar_->Sync();
}

void QtWindowPeer::SystemCloseChanged() {
    if (!frame_) return;
    // New window flags take the window off the screen; put it back where it was.
    const bool shown = frame_->isVisible();
    const QPoint at = frame_->pos();
    frame_->setWindowFlags(FrameFlags());
    frame_->move(at);
    if (shown) frame_->show();
}

// The window's keys pressed on one of its buttons go to the window: the arrows would otherwise move
// the focus on.
class QtWindowPeer::ButtonKeyFilter final : public QObject {
public:
    ButtonKeyFilter(QtWindowPeer& peer, QObject* parent) : QObject(parent), peer_(peer) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool press = event->type() == QEvent::KeyPress;
        if (!press && event->type() != QEvent::KeyRelease) return QObject::eventFilter(watched, event);
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!WindowKey(key.key())) return QObject::eventFilter(watched, event);
        return peer_.Key(key, press);
    }

private:
    QtWindowPeer& peer_;
};

void QtWindowPeer::ButtonsChanged() {
    if (!client_) return;
    for (const PushButton& b : window_.Buttons()) {
        QPointer<QPushButton>& button = buttons_[b.Id];
        if (!button) {
            button = new QPushButton(client_);
            button->installEventFilter(new RaiseFilter(*this, button));
            // Tab reaches every button and Space presses it; a click leaves the focus where it was,
            // and the keys the window uses go to the window, also from a button with the focus.
            button->setFocusPolicy(Qt::TabFocus);
            button->installEventFilter(new ButtonKeyFilter(*this, button));
            if (b.Held) {
                ConnectHeld(*button, b.Id);
            } else {
                QObject::connect(button, &QPushButton::clicked, button,
                                 [this, id = b.Id] { Dispatch([this, id] { window_.OnButton(id); }); });
            }
        }
        button->setText(ToQString(b.Text));
        button->setEnabled(b.Enabled);
        button->setGeometry(b.Bounds.Left, b.Bounds.Top, b.Bounds.Width(), b.Bounds.Height());
        button->show();
    }
}

// A double click on a held button is reported as such, not as a second press.
class QtWindowPeer::DoubleClickFilter final : public QObject {
public:
    DoubleClickFilter(QtWindowPeer& peer, int id, QObject* parent) : QObject(parent), peer_(peer), id_(id) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonDblClick ||
            static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) {
            return QObject::eventFilter(watched, event);
        }
        peer_.Dispatch([this] { peer_.window_.OnButtonMouse(id_, ButtonAction::DoubleClicked); });
        return true;
    }

private:
    QtWindowPeer& peer_;
    int id_;
};

void QtWindowPeer::ConnectHeld(QPushButton& button, int id) {
    QObject::connect(&button, &QPushButton::pressed, &button,
                     [this, id] { Dispatch([this, id] { window_.OnButtonMouse(id, ButtonAction::Pressed); }); });
    QObject::connect(&button, &QPushButton::released, &button,
                     [this, id] { Dispatch([this, id] { window_.OnButtonMouse(id, ButtonAction::Released); }); });
    button.installEventFilter(new DoubleClickFilter(*this, id, &button));
}

QScrollBar* QtWindowPeer::AddScrollBar(Qt::Orientation orientation) {
    auto* bar = new QScrollBar(orientation, frame_);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setRange(0, 0);
    QObject::connect(bar, &QScrollBar::valueChanged, bar, [this, orientation](int value) {
        Dispatch([this, orientation, value] {
            const Scroller* s = window_.GetScroller();
            if (s == nullptr) return;
            if (orientation == Qt::Vertical) {
                window_.ScrollTo(s->XPos, value);
            } else {
                window_.ScrollTo(value, s->YPos);
            }
        });
    });
    (orientation == Qt::Vertical ? verticalBar_ : horizontalBar_) = bar;
    return bar;
}

void QtWindowPeer::ScrollerChanged() {
    const Scroller* s = window_.GetScroller();
    if (s == nullptr) return;
    for (auto [bar, range, pos] : {std::tuple{verticalBar_.data(), s->YRange, s->YPos},
                                   std::tuple{horizontalBar_.data(), s->XRange, s->XPos}}) {
        if (bar == nullptr) continue;
        const QSignalBlocker blocker(bar);
        bar->setRange(0, range);
        bar->setValue(pos);
    }
    // A click in a bar's trough moves a page, as Page Up and Down do.
    if (verticalBar_) verticalBar_->setPageStep(window_.PageUnits());
    if (horizontalBar_) horizontalBar_->setPageStep(std::max(window_.Attr.Client.Width() / s->XUnit - 1, 1));
}

void QtWindowPeer::SetCapture(bool captured) {
    if (!client_) return;
    if (captured) {
        client_->grabMouse();
    } else {
        client_->releaseMouse();
    }
}

void QtWindowPeer::SetTimer(int id, int periodMs) {
    std::unique_ptr<PeriodicTimer>& timer = timers_[id];
    if (!timer) {
        timer = std::make_unique<PeriodicTimer>([this, id] { Dispatch([this, id] { window_.OnTimer(id); }); });
    }
    // Starting a running timer starts its period afresh, as setting a Windows timer again does.
    timer->Start(periodMs);
}

void QtWindowPeer::KillTimer(int id) {
    auto it = timers_.find(id);
    if (it != timers_.end()) it->second->Stop();
}

void QtWindowPeer::Destroyed() {
    destroyed_ = true;
    for (auto& [id, timer] : timers_) timer->Stop();
    if (client_) client_->releaseMouse();
    if (QWidget* outer = Outer()) outer->hide();
}

}  // namespace platform::qt
