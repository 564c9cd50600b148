#pragma once

#include <chrono>
#include <functional>

#include <QTimer>

namespace platform::qt {

// How long to wait for the next tick of a timer that keeps its beat: `deadline` is when the tick
// was due. A tick that came late shortens the wait for the next, so that a period of 1 ms still
// gives a thousand ticks a second; one that fell more than `maxLag` behind (a modal dialog held the
// program) starts the beat afresh instead of firing the missed ticks in a burst. `deadline` is
// moved on to the next tick.
std::chrono::steady_clock::duration NextTickWait(std::chrono::steady_clock::time_point& deadline,
                                                 std::chrono::steady_clock::time_point now,
                                                 std::chrono::steady_clock::duration period,
                                                 std::chrono::steady_clock::duration maxLag);

// A window timer on Qt: ticks every period on average. A plain repeating QTimer starts its next
// period from the moment a late tick was handled, so a 1 ms timer gives only about 900 ticks a
// second, and the spectrometer counts its photons per tick.
class PeriodicTimer {
public:
    explicit PeriodicTimer(std::function<void()> tick);

    // (Re)starts the beat: the first tick is one period from now.
    void Start(int periodMs);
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
