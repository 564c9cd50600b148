#pragma once

#include <chrono>
#include <functional>

#include <QTimer>

namespace platform::qt {

// How long to wait for the next tick of a timer that keeps its beat: `deadline` is when the tick
// was due. A tick that came late shortens the wait for the next, so that a timer at the system
// tick of 54.925 ms gives 18.2 ticks a second, however long its handler takes; one that fell more
// than `maxLag` behind (a modal dialog held the program) starts the beat afresh instead of firing
// the missed ticks in a burst. `deadline` is moved on to the next tick.
std::chrono::steady_clock::duration NextTickWait(std::chrono::steady_clock::time_point& deadline,
                                                 std::chrono::steady_clock::time_point now,
                                                 std::chrono::steady_clock::duration period,
                                                 std::chrono::steady_clock::duration maxLag);

// A window timer on Qt: ticks every period on average, at the platform's pace (TimerPeriod in
// Window.h). A plain repeating QTimer counts whole milliseconds and starts its next period from
// the moment a late tick was handled, so it falls behind the beat, and the spectrometer counts its
// photons per tick.
class PeriodicTimer {
public:
    explicit PeriodicTimer(std::function<void()> tick);

    // (Re)starts the beat: the first tick is one period from now.
    void Start(int periodMs);
    std::chrono::steady_clock::duration Period() const { return period_; }
    void Stop();

private:
    void Fire();
    void Arm(std::chrono::steady_clock::duration wait);

    QTimer timer_;
    std::function<void()> tick_;
    std::chrono::steady_clock::duration period_{};
    std::chrono::steady_clock::time_point deadline_{};
};

}  // namespace platform::qt
