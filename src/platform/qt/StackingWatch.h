#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <cstdint>

namespace platform::qt {

// On X11, watches the window manager's stacking order (_NET_CLIENT_LIST_STACKING of the root
// window). Whenever it changes, as after a click on a title bar that the program never sees, every
// owner found above a window it owns puts its owned windows above it again. Nothing happens while a
// modal window is up, which the window manager keeps above its owner. Elsewhere it does nothing.
class StackingWatch final : public QAbstractNativeEventFilter {
public:
    StackingWatch();
    ~StackingWatch() override;
    StackingWatch(const StackingWatch&) = delete;
    StackingWatch& operator=(const StackingWatch&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void Restack();

    void* connection_ = nullptr;  // the xcb connection, or null off X11
    std::uint32_t root_ = 0;
    std::uint32_t stackingAtom_ = 0;
    bool queued_ = false;
};

}  // namespace platform::qt
