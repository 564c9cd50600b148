#include "platform/qt/PeriodicTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using platform::qt::NextTickWait;

struct TickCase {
    Clock::duration HandledAt;  // after the tick's due time
    Clock::duration Wait;       // until the next tick
    Clock::duration NextDue;    // after the tick's due time
    const char* Why;
};

TEST(PeriodicTimer, LateTicksShortenTheWaitAndAFarBehindBeatStartsAfresh) {
    const Clock::duration period = 1ms;
    const Clock::duration maxLag = 50ms;
    const std::vector<TickCase> cases = {
        {0us, 1000us, 1000us, "on time: a whole period"},
        {300us, 700us, 1000us, "late: the rest of the period"},
        {1500us, 0us, 1000us, "a period behind: at once, to catch up"},
        {49ms, 0us, 1000us, "still within the lag allowed: at once"},
        {60ms, 1000us, 61ms, "far behind (a modal dialog): a new beat from now"},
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
    // Every tick handled 0.4 ms after it was due, for a 1 ms timer: the due times stay a period apart.
    Clock::time_point deadline = Clock::time_point() + 1s;
    const Clock::time_point first = deadline;
    for (int tick = 0; tick < 1000; ++tick) NextTickWait(deadline, deadline + 400us, 1ms, 50ms);
    EXPECT_EQ(deadline - first, 1000ms);
}

}  // namespace
