#pragma once

// Window timers tick as they did on the platform the exercise was written for, whose timers
// counted the ticks of its system clock: 18.2 a second, one every 54.925 ms. A timer asked for a
// shorter period runs at one tick; a longer period keeps its own length, not rounded to whole
// ticks. The exercise's rates are set per timer step (the photons of a spectrometer step, the
// dome's 0.01 a tick), so a host that kept an exact 1 ms beat would count 55 times faster than the
// exercise was meant to. Both hosts follow TimerPeriod, the scripted host's virtual clock too.

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Geometry.h"
#include "platform/Menu.h"

namespace platform {

class WindowPeer;

inline constexpr std::chrono::microseconds SystemTick{54925};

// The period a timer set to `periodMs` runs at, on every host.
constexpr std::chrono::microseconds TimerPeriod(int periodMs) {
    return std::max<std::chrono::microseconds>(std::chrono::milliseconds(periodMs), SystemTick);
}

enum WindowStyle : unsigned {
    StyleChild = 1u << 0,        // drawn inside the parent's client area
    StylePopup = 1u << 1,        // a top-level window of its own (owned by its parent, if any)
    StyleCaption = 1u << 2,
    StyleSysMenu = 1u << 3,
    StyleThickFrame = 1u << 4,
    StyleMinimizeBox = 1u << 5,
    StyleMaximizeBox = 1u << 6,
    StyleVScroll = 1u << 7,
    StyleHScroll = 1u << 8,
    StyleBorder = 1u << 9,
    StyleDoubleClicks = 1u << 10,  // the class asks for double-click messages
};

// Window messages other than commands, timers and the mouse.
enum WindowMessage : int {
    MsgChildDestroyed = 0x0210,        // a child window of this one is being destroyed
    MsgHelpTopics = 0x0400 + 100,      // a help window asks its owner for the topic list
};

enum class MouseButton { Left, Right };

// What the mouse does on a held push button.
enum class ButtonAction { Pressed, Released, DoubleClicked };

// The keys windows react to; the hosts pass no others on.
enum class Key { Up, Down, Left, Right, PageUp, PageDown, Home, End, Plus, Minus, Return };

// A push button child control of a window.
// The scrolling state of a window with scroll bars: positions and ranges in units of pixels.
struct Scroller {
    int XUnit = 1;
    int YUnit = 1;
    int XRange = 0;
    int YRange = 0;
    int XPos = 0;
    int YPos = 0;
};

struct PushButton {
    int Id = 0;
    std::string Text;
    Rect Bounds;
    bool Enabled = true;
    // Reports the mouse going down, up and double-clicking on it instead of clicks, for buttons
    // that act for as long as they are held.
    bool Held = false;
};

// A window of the program. Parts derive from it and override the handlers they need; the host
// behind `Peer` puts it on a screen (or, for tests, nowhere).
//
// What a window kind gets from its style and parent, on every host:
// - Closing from outside (the frame's close button, Alt+F4, the window manager): only a window with
//   StyleSysMenu whose "&Close" was not grayed (GraySystemClose) has a close button, and only such a
//   window is closed from outside; it then goes through Destroy(), as if the program had destroyed
//   it, so a kind that others hold a reference to clears that reference in OnDestroy. Every other
//   close request is ignored (openbox draws a close button on every window; on the others it does
//   nothing), as is any request while a modal dialog or message box is up.
// - Ownership: a StylePopup window with a parent is owned by it: it stays above its owner, is hidden
//   while the owner is minimised and comes back with it, and goes when the owner is destroyed.
//   Dialogs and message boxes of its handlers are placed over it, and the keyboard focus returns to
//   their owner when they close.
// - StyleChild windows live inside their parent's client area and tell it when they go.
class Window {
public:
    struct Attributes {
        unsigned Style = StylePopup | StyleCaption | StyleSysMenu;
        Rect Client = Rect::FromSize(0, 0, 100, 100);  // position and size of the client area
        std::string MenuName;
        std::string ClassName;
        std::string IconName;
        Color Background = White;
    };

    Window(Window* parent, std::string title);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    Attributes Attr;

    // Makes the window real: the host's peer, the menu, then SetupWindow. Not yet shown.
    void Create();
    bool Created() const { return peer_ != nullptr; }

    // Adds a child window owned by this one and creates it; returns the plain reference.
    template <typename W>
    W* AddChild(std::unique_ptr<W> child) {
        W* raw = child.get();
        children_.push_back(std::move(child));
        if (Created()) raw->Create();
        return raw;
    }

    // Destroys the window and its children; the parent hears MsgChildDestroyed and drops the
    // object once the current message is handled.
    void Destroy();
    bool Destroyed() const { return destroyed_; }

    virtual void SetupWindow() {}
    virtual void Paint(Canvas& canvas) { (void)canvas; }
    virtual void OnCommand(int command) { (void)command; }  // menu commands
    virtual void OnButton(int id) { (void)id; }             // push-button notifications
    virtual void OnButtonMouse(int id, ButtonAction action) { (void)id; (void)action; }  // held buttons
    virtual void OnTimer(int id) { (void)id; }
    virtual void OnMessage(int message) { (void)message; }
    virtual void OnButtonDown(MouseButton button, Point at) { (void)button; (void)at; }
    virtual void OnButtonUp(MouseButton button, Point at) { (void)button; (void)at; }
    virtual void OnDoubleClick(MouseButton button, Point at) { (void)button; (void)at; }
    virtual void OnMouseMove(Point at) { (void)at; }
    // Keys reach the window with the keyboard focus. OnKey comes with every press, auto-repeat
    // included; keys a window does not use itself scroll it, as its scroll bars would, and a child
    // window without scroll bars hands them to its parent, as the window system passes unhandled
    // keys up (the default of all four handlers). OnKeyDown and OnKeyUp come only when the key goes
    // down and when it is let go, for what acts as long as a key is held.
    virtual void OnKey(Key key);
    virtual void OnKeyDown(Key key);
    virtual void OnKeyUp(Key key);
    // A letter, digit or punctuation key pressed without Ctrl or Alt, upper case as typed.
    virtual void OnChar(char c);
    // The mouse wheel turned by `notches`, positive away from the user: scrolls the window up.
    virtual void OnWheel(int notches);
    // The user gave the client area a new size; only windows with a sizing border and a maximise
    // box can be resized, the others keep the layout they draw.
    virtual void OnSize(int width, int height) { (void)width; (void)height; }
    // Called while the window is being destroyed, before its children go.
    virtual void OnDestroy() {}

    Window* Parent() const { return parent_; }
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);

    Menu* GetMenu() { return menu_.get(); }
    // Grays the system menu's "&Close" entry and with it every other way of closing the window.
    void GraySystemClose();
    bool SystemCloseGrayed() const { return systemCloseGrayed_; }

    void AddButton(int id, const std::string& text, const Rect& bounds, bool held = false);
    PushButton& Button(int id);
    void EnableButton(int id, bool enabled);
    const std::vector<PushButton>& Buttons() const { return buttons_; }

    // Scrolling: Paint then draws in document coordinates, shifted by the positions times the units.
    void CreateScroller(int xUnit, int yUnit, int xRange, int yRange);
    void SetScrollRange(int xRange, int yRange);
    // Positions are kept within 0 .. range; the window repaints when they change.
    void ScrollTo(int x, int y);
    void ScrollBy(int dx, int dy) { if (scroller_) ScrollTo(scroller_->XPos + dx, scroller_->YPos + dy); }
    const Scroller* GetScroller() const { return scroller_ ? &*scroller_ : nullptr; }
    // The units a page of the window scrolls by: what the client area shows, less one unit to keep
    // the reader's place; at least one.
    int PageUnits() const;
    // The arrow keys by one unit, Page Up and Down by a page, Home and End to the ends; false for
    // other keys and windows without scroll bars.
    bool ScrollByKey(Key key);
    // What hosts call for a repaint: Paint on the canvas, in document coordinates when scrolled.
    void PaintWindow(Canvas& canvas);

    void SetTimer(int id, int periodMs);
    void KillTimer(int id);

    // The window's own device context, for drawing outside Paint.
    Canvas& OwnCanvas();
    // Asks for a repaint: the background is filled and Paint called once the current message is handled.
    void Invalidate();

    // Moves the client area to `client` (position and size) without painting it anew.
    void MoveWindow(const Rect& client);
    bool Resizable() const { return (Attr.Style & StyleThickFrame) != 0 && (Attr.Style & StyleMaximizeBox) != 0; }

    // Shows the window; a minimised one is restored, with the owned windows it hid.
    void Show();
    // Minimises the window; its owned windows are hidden until it is shown again.
    void Minimize();
    // Brings a shown window to the front and gives it the keyboard.
    void Activate();
    bool IsMinimized() const;
    bool IsVisible() const;

    // What hosts call when the window manager acts on the window (see above).
    bool ClosableFromOutside() const;
    void CloseFromOutside();
    void MinimizedFromOutside(bool minimized);
    // The user moved the window: its frame's top left is now at `at`.
    void MovedFromOutside(Point at);
    // Where the window is on the screen: its frame with the window manager's border and title,
    // and the top left of its client area. The client rectangle itself before it is created.
    Rect FrameOnScreen() const;
    Point ClientOnScreen() const;
    // A top-level window that stays above its parent and goes with it.
    bool IsOwned() const { return parent_ != nullptr && (Attr.Style & StyleChild) == 0; }
    // The windows this one owns: its own owned windows and those of its child windows, whose
    // owner is the top-level window that holds them.
    void ForEachOwned(const std::function<void(Window&)>& action) const;

    void SetCapture();
    void ReleaseCapture();
    // The keyboard focus to the client area of this window.
    void SetFocus();

    // Sends a message to this window at once.
    void SendMessage(int message) { OnMessage(message); }

    // What assistive technology reads for the window's drawn client area: what a sighted user reads
    // off it. Windows keep it current as what they draw changes.
    void SetAccessibleText(const std::string& text);
    const std::string& AccessibleText() const { return accessibleText_; }
    // What the client area is called there: the title, or for a window without one (a panel
    // inside another) the name it is given.
    void SetAccessibleName(const std::string& name);
    const std::string& AccessibleName() const { return accessibleName_.empty() ? title_ : accessibleName_; }

    WindowPeer* Peer() const { return peer_.get(); }
    const std::vector<std::unique_ptr<Window>>& Children() const { return children_; }

private:
    void DestroyTree();
    std::unique_ptr<Window> ReleaseChild(Window* child);
    // Owned windows leave the screen with their owner and come back with it.
    void HideOwned();
    void ShowOwned();

    Window* parent_;
    std::string title_;
    std::unique_ptr<WindowPeer> peer_;
    std::unique_ptr<Menu> menu_;
    std::vector<std::unique_ptr<Window>> children_;
    std::vector<PushButton> buttons_;
    std::optional<Scroller> scroller_;
    std::string accessibleText_;
    std::string accessibleName_;
    bool systemCloseGrayed_ = false;
    bool destroyed_ = false;
    bool hiddenWithOwner_ = false;
};

}  // namespace platform
