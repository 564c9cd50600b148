#include "platform/Window.h"

#include <algorithm>

#include "platform/Host.h"
#include "platform/Resources.h"

namespace platform {

Window::Window(Window* parent, std::string title) : parent_(parent), title_(std::move(title)) {}

Window::~Window() {
    // Children go first, as the window system destroys them with their parent.
    children_.clear();
    peer_.reset();
}

void Window::Create() {
    if (peer_) return;
    if (!Attr.MenuName.empty()) menu_ = std::make_unique<Menu>(MenuResource(Attr.MenuName));
    peer_ = CurrentHost().CreatePeer(*this);
    if (menu_) {
        menu_->SetChangeListener([this] {
            if (peer_) peer_->MenuChanged();
        });
    }
    for (auto& child : children_) child->Create();
    SetupWindow();
}

void Window::DestroyTree() {
    if (destroyed_) return;
    destroyed_ = true;
    OnDestroy();
    for (auto& child : children_) child->DestroyTree();
    if (peer_) peer_->Destroyed();
    // Only true child windows tell their parent, as the window system does.
    if (parent_ != nullptr && (Attr.Style & StyleChild) != 0) parent_->OnMessage(MsgChildDestroyed);
}

std::unique_ptr<Window> Window::ReleaseChild(Window* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<Window> owned = std::move(*it);
    children_.erase(it);
    return owned;
}

void Window::Destroy() {
    if (destroyed_) return;
    DestroyTree();
    if (parent_ != nullptr) {
        if (auto owned = parent_->ReleaseChild(this)) CurrentHost().DeleteLater(std::move(owned));
    } else {
        CurrentHost().EndMessageLoop(0);
    }
}

void Window::SetTitle(const std::string& title) {
    title_ = title;
    if (peer_) peer_->TitleChanged();
}

void Window::GraySystemClose() {
    systemCloseGrayed_ = true;
    if (peer_) peer_->SystemCloseChanged();
}

void Window::AddButton(int id, const std::string& text, const Rect& bounds, bool held) {
    buttons_.push_back(PushButton{id, text, bounds, true, held});
    if (peer_) peer_->ButtonsChanged();
}

PushButton& Window::Button(int id) {
    for (PushButton& b : buttons_) {
        if (b.Id == id) return b;
    }
    throw ResourceError("window \"" + title_ + "\" has no button " + std::to_string(id));
}

void Window::EnableButton(int id, bool enabled) {
    Button(id).Enabled = enabled;
    if (peer_) peer_->ButtonsChanged();
}

namespace {

// A child window's unused keys go to its parent.
Window* KeyParent(const Window& window) {
    return (window.Attr.Style & StyleChild) != 0 ? window.Parent() : nullptr;
}

}  // namespace

void Window::OnKey(Key key) {
    if (ScrollByKey(key)) return;
    if (Window* parent = KeyParent(*this)) parent->OnKey(key);
}

void Window::OnKeyDown(Key key) {
    if (Window* parent = KeyParent(*this)) parent->OnKeyDown(key);
}

void Window::OnKeyUp(Key key) {
    if (Window* parent = KeyParent(*this)) parent->OnKeyUp(key);
}

void Window::OnChar(char c) {
    if (Window* parent = KeyParent(*this)) parent->OnChar(c);
}

void Window::SetAccessibleText(const std::string& text) {
    if (text == accessibleText_) return;
    accessibleText_ = text;
    if (peer_) peer_->AccessibleTextChanged();
}

void Window::SetAccessibleName(const std::string& name) {
    accessibleName_ = name;
    if (peer_) peer_->AccessibleTextChanged();
}

void Window::CreateScroller(int xUnit, int yUnit, int xRange, int yRange) {
    if (!scroller_) scroller_.emplace();
    scroller_->XUnit = std::max(xUnit, 1);
    scroller_->YUnit = std::max(yUnit, 1);
    SetScrollRange(xRange, yRange);
}

void Window::SetScrollRange(int xRange, int yRange) {
    if (!scroller_) return;
    scroller_->XRange = std::max(xRange, 0);
    scroller_->YRange = std::max(yRange, 0);
    ScrollTo(scroller_->XPos, scroller_->YPos);
    if (peer_) peer_->ScrollerChanged();
}

void Window::ScrollTo(int x, int y) {
    if (!scroller_) return;
    x = std::clamp(x, 0, scroller_->XRange);
    y = std::clamp(y, 0, scroller_->YRange);
    if (x == scroller_->XPos && y == scroller_->YPos) return;
    scroller_->XPos = x;
    scroller_->YPos = y;
    if (peer_) {
        peer_->ScrollerChanged();
        peer_->Invalidate();
    }
}

int Window::PageUnits() const {
    if (!scroller_) return 1;
    return std::max(Attr.Client.Height() / scroller_->YUnit - 1, 1);
}

bool Window::ScrollByKey(Key key) {
    if (!scroller_) return false;
    const int x = scroller_->XPos;
    const int y = scroller_->YPos;
    switch (key) {
        case Key::Up: ScrollTo(x, y - 1); break;
        case Key::Down: ScrollTo(x, y + 1); break;
        case Key::Left: ScrollTo(x - 1, y); break;
        case Key::Right: ScrollTo(x + 1, y); break;
        case Key::PageUp: ScrollTo(x, y - PageUnits()); break;
        case Key::PageDown: ScrollTo(x, y + PageUnits()); break;
        case Key::Home: ScrollTo(x, 0); break;
        case Key::End: ScrollTo(x, scroller_->YRange); break;
        default: return false;
    }
    return true;
}

void Window::OnWheel(int notches) {
    // A notch moves about three lines of text, and at least one unit of the window's own.
    constexpr int PixelsPerNotch = 60;
    if (scroller_) ScrollBy(0, -notches * std::max(PixelsPerNotch / scroller_->YUnit, 1));
}

void Window::PaintWindow(Canvas& canvas) {
    if (!scroller_) {
        Paint(canvas);
        return;
    }
    const Point before =
        canvas.SetOrigin(Point{-scroller_->XPos * scroller_->XUnit, -scroller_->YPos * scroller_->YUnit});
    Paint(canvas);
    canvas.SetOrigin(before);
}

void Window::SetTimer(int id, int periodMs) {
    if (peer_) peer_->SetTimer(id, periodMs);
}

void Window::KillTimer(int id) {
    if (peer_) peer_->KillTimer(id);
}

Canvas& Window::OwnCanvas() {
    if (!peer_) throw ResourceError("window \"" + title_ + "\" draws before it was created");
    return peer_->GetCanvas();
}

void Window::Invalidate() {
    if (peer_) peer_->Invalidate();
}

void Window::MoveWindow(const Rect& client) {
    Attr.Client = client;
    if (peer_) peer_->Moved();
}

void Window::Show() {
    if (!peer_) return;
    // Shown on its own, it no longer waits for its owner to come back.
    hiddenWithOwner_ = false;
    peer_->Show();
    ShowOwned();
}

void Window::Minimize() {
    if (!peer_) return;
    peer_->Minimize();
    HideOwned();
}

void Window::Activate() {
    if (peer_) peer_->Activate();
}

bool Window::ClosableFromOutside() const { return (Attr.Style & StyleSysMenu) != 0 && !systemCloseGrayed_; }

void Window::CloseFromOutside() {
    if (!destroyed_ && ClosableFromOutside()) Destroy();
}

void Window::MinimizedFromOutside(bool minimized) {
    if (destroyed_) return;
    if (minimized) {
        HideOwned();
    } else {
        ShowOwned();
    }
}

void Window::MovedFromOutside(Point at) {
    Attr.Client = Rect::FromSize(at.X, at.Y, Attr.Client.Width(), Attr.Client.Height());
}

Rect Window::FrameOnScreen() const { return peer_ ? peer_->FrameOnScreen() : Attr.Client; }

Point Window::ClientOnScreen() const {
    return peer_ ? peer_->ClientOnScreen() : Point{Attr.Client.Left, Attr.Client.Top};
}

void Window::ForEachOwned(const std::function<void(Window&)>& action) const {
    for (const auto& child : children_) {
        if (child->destroyed_) continue;
        if (child->IsOwned()) {
            action(*child);
        } else {
            child->ForEachOwned(action);
        }
    }
}

void Window::HideOwned() {
    ForEachOwned([](Window& owned) {
        // A window minimised on its own stays so; it is off the screen already.
        if (!owned.IsVisible() || owned.IsMinimized()) return;
        owned.HideOwned();
        owned.peer_->Hide();
        owned.hiddenWithOwner_ = true;
    });
}

void Window::ShowOwned() {
    ForEachOwned([](Window& owned) {
        if (!owned.hiddenWithOwner_) return;
        owned.hiddenWithOwner_ = false;
        owned.Show();
    });
}

bool Window::IsMinimized() const { return peer_ && peer_->IsMinimized(); }

bool Window::IsVisible() const { return peer_ && peer_->IsVisible(); }

void Window::SetCapture() {
    if (peer_) peer_->SetCapture(true);
}

void Window::SetFocus() {
    if (peer_) peer_->TakeFocus();
}

void Window::ReleaseCapture() {
    if (peer_) peer_->SetCapture(false);
}

}  // namespace platform
