/*
 * Listens on Qt's own X connection for changes of the root window's stacking list and hands the
 * new order to QtWindowPeer. The constructor finds the atom and the root window, asks for property
 * events and installs the filter. The filter only notices a change and queues Restack, which reads
 * the list later from the event loop. Off X11 connection_ stays null and no filter is installed.
 */
#include "platform/qt/StackingWatch.h"

#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <xcb/xcb.h>

#include "platform/qt/QtWindowPeer.h"

namespace platform::qt {

namespace {

constexpr char StackingName[] = "_NET_CLIENT_LIST_STACKING";
// More windows than a run of the exercise ever has on the screen.
constexpr std::uint32_t MostWindows = 1024;

xcb_connection_t* Connection(void* connection) { return static_cast<xcb_connection_t*>(connection); }

}  // namespace

StackingWatch::StackingWatch() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) return;
    xcb_connection_t* c = x11->connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (screen == nullptr) return;
    // The length passed leaves out the terminating zero. xcb replies are allocated with malloc, so
    // the caller frees them.
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof StackingName - 1, StackingName), nullptr);
    if (atom == nullptr) return;
    stackingAtom_ = atom->atom;
    std::free(atom);
    root_ = screen->root;
    // Set only after the atom and root window are known: a non-null connection_ therefore vouches
    // for both, and tells the destructor that there is a filter to remove.
    connection_ = c;
    // The root window's property changes added to the events this program already takes from it.
    std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    if (xcb_get_window_attributes_reply_t* attributes =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root_), nullptr)) {
        events |= attributes->your_event_mask;
        std::free(attributes);
    }
    // This replaces the program's whole event mask on the root window, so without the bits read
    // above Qt would stop getting its own events.
    xcb_change_window_attributes(c, root_, XCB_CW_EVENT_MASK, &events);
    xcb_flush(c);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

StackingWatch::~StackingWatch() {
    if (connection_ != nullptr && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

bool StackingWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (connection_ == nullptr || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client, so it is masked off before the type is
    // compared.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (notify->window != root_ || notify->atom != stackingAtom_ || queued_) return false;
    // Read and act once the event is handled, and once for a burst of changes.
    queued_ = true;
    QTimer::singleShot(0, qApp, [this] { Restack(); });
    return false;
}

void StackingWatch::Restack() {
    // Cleared before the list is read, so that a change arriving from now on queues another run.
    queued_ = false;
    if (QApplication::activeModalWidget() != nullptr) return;
    xcb_connection_t* c = Connection(connection_);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root_, stackingAtom_, XCB_ATOM_WINDOW, 0, MostWindows), nullptr);
    if (reply == nullptr) return;
    const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    // The length is in bytes: 12 bytes hold three window ids of 4 bytes. The ids are copied
    // because they lie inside the reply, which is freed next.
    const std::vector<std::uint64_t> order(ids, ids + xcb_get_property_value_length(reply) / sizeof(xcb_window_t));
    std::free(reply);
    QtWindowPeer::KeepOwnedAboveIn(order);
}

}  // namespace platform::qt
