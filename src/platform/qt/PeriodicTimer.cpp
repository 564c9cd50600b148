#include "platform/qt/PeriodicTimer.h"

#include <algorithm>

#include "platform/Window.h"

namespace platform::qt {

using Clock = std::chrono::steady_clock;

Clock::duration NextTickWait(Clock::time_point& deadline, Clock::time_point now, Clock::duration period,
                             Clock::duration maxLag) {
    deadline += period;
    if (now - deadline > maxLag) deadline = now + period;
    return std::max(deadline - now, Clock::duration::zero());
}

PeriodicTimer::PeriodicTimer(std::function<void()> tick) : tick_(std::move(tick)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Fire(); });
}

void PeriodicTimer::Start(int periodMs) {
    period_ = TimerPeriod(periodMs);
    deadline_ = Clock::now() + period_;
    Arm(period_);
}

void PeriodicTimer::Stop() { timer_.stop(); }

void PeriodicTimer::Fire() {
    // The next tick is armed first: the handler may stop or restart this timer.
    constexpr auto MaxLag = std::chrono::milliseconds(50);
    Arm(NextTickWait(deadline_, Clock::now(), period_, std::max<Clock::duration>(MaxLag, 2 * period_)));
    tick_();
}

void PeriodicTimer::Arm(Clock::duration wait) {
    timer_.start(static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count()));
}

}  // namespace platform::qt
