#include "platform/qt/PeriodicTimer.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <vector>

#include "platform/Window.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using platform::SystemTick;
using platform::qt::NextTickWait;
using platform::qt::PeriodicTimer;

struct TickCase {
    Clock::duration HandledAt;  // after the tick's due time
    Clock::duration Wait;       // until the next tick
    Clock::duration NextDue;    // after the tick's due time
    const char* Why;
};

TEST(PeriodicTimer, LateTicksShortenTheWaitAndAFarBehindBeatStartsAfresh) {
    const Clock::duration period = SystemTick;
    const Clock::duration maxLag = 2 * SystemTick;
    const std::vector<TickCase> cases = {
        {0us, 54925us, 54925us, "on time: a whole period"},
        {300us, 54625us, 54925us, "late: the rest of the period"},
        {60ms, 0us, 54925us, "a period behind: at once, to catch up"},
        {160ms, 0us, 54925us, "still within the lag allowed: at once"},
        {200ms, 54925us, 200ms + 54925us, "far behind (a modal dialog): a new beat from now"},
    };
    ASSERT_FALSE(cases.empty());
    const Clock::time_point due = Clock::time_point() + 1s;
    for (const TickCase& c : cases) {
        Clock::time_point deadline = due;
        const Clock::duration wait = NextTickWait(deadline, due + c.HandledAt, period, maxLag);
        EXPECT_EQ(wait, c.Wait) << c.Why;
        EXPECT_EQ(deadline - due, c.NextDue) << c.Why;
    }
}

TEST(PeriodicTimer, KeepsTheAverageBeatOfHandlersThatRunLate) {
    // Every tick handled 20 ms after it was due: the due times stay a tick apart, 18.2 a second.
    Clock::time_point deadline = Clock::time_point() + 1s;
    const Clock::time_point first = deadline;
    for (int tick = 0; tick < 182; ++tick) NextTickWait(deadline, deadline + 20ms, SystemTick, 2 * SystemTick);
    EXPECT_EQ(deadline - first, 182 * SystemTick);
}

// A timer asked for 1 ms ticks as the system clock does, not a thousand times a second. Only the
// upper bound is firm: a busy machine gives fewer ticks, never more than the beat allows.
TEST(PeriodicTimer, PeriodsBelowOneTickRunAtTheTick) {
    const struct {
        int requestedMs;
        Clock::duration period;
    } cases[] = {{1, SystemTick}, {0, SystemTick}, {54, SystemTick}, {100, 100ms}};
    for (const auto& c : cases) {
        PeriodicTimer timer([] {});
        timer.Start(c.requestedMs);
        EXPECT_EQ(timer.Period(), c.period) << c.requestedMs << " ms";
        timer.Stop();
    }
    int ticks = 0;
    PeriodicTimer timer([&ticks] { ++ticks; });
    QEventLoop loop;
    const Clock::time_point start = Clock::now();
    timer.Start(1);
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    timer.Stop();
    const auto elapsed = Clock::now() - start;
    EXPECT_GE(ticks, 1);
    EXPECT_LE(ticks, elapsed / SystemTick) << "at most one tick every 54.925 ms";
}

}  // namespace
