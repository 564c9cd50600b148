/*
 * Checks the granting of telescope time against seeded random draws: whether a request passes at a
 * given availability, how many readings a grant holds, and how a refusal is worded. The two
 * drawing functions advance the generator they are given, so what a loop sees depends on the seed
 * and on the draws made before it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "options/ExerciseOptions.h"
#include "options/OptionsStore.h"
#include "options/TelescopeParams.h"
#include "foundation/RandomGenerator.h"
#include "observatory/TimeAllocation.h"

namespace observatory {
namespace {

app::TelescopeParams Telescope(float availability, std::uint8_t minAlloc, std::uint8_t maxAlloc) {
    app::TelescopeParams t;
    t.Availability = availability;
    t.MinAlloc = minAlloc;
    t.MaxAlloc = maxAlloc;
    return t;
}

TEST(TimeAllocation, AvailabilityOneNeverRefusesAndZeroRefusesAllButAZeroDraw) {
    foundation::RandomGenerator random;
    random.SetSeed(12345u);
    for (int i = 0; i < 2000; ++i) EXPECT_TRUE(RequestGranted(Telescope(1.0f, 0, 0), random));
    int granted = 0;
    for (int i = 0; i < 2000; ++i) granted += RequestGranted(Telescope(0.0f, 0, 0), random) ? 1 : 0;
    EXPECT_EQ(granted, 0);
    // The seed whose next draw is exactly 0.0: (seed x 134775813 + 1) mod 2^32 = 2^31.
    std::uint32_t inverse = 134775813u;  // of the multiplier, mod 2^32, by Newton's iteration
    // An odd number is its own inverse mod 8, so the start value is right in its lowest 3 bits.
    // Each step doubles the right bits: 6, 12, 24, then 48, past the 32 needed, and the fifth
    // changes nothing.
    for (int i = 0; i < 5; ++i) inverse *= 2u - 134775813u * inverse;
    foundation::RandomGenerator zero;
    zero.SetSeed((0x80000000u - 1u) * inverse);
    // Drawn from a copy, so that zero itself still has the 0.0 draw ahead of it for the next
    // check.
    ASSERT_EQ(foundation::RandomGenerator(zero).Random(), 0.0L);
    EXPECT_TRUE(RequestGranted(Telescope(0.0f, 0, 0), zero));
}

TEST(TimeAllocation, GrantsRunFromTheLeastToOneBelowTheMost) {
    app::ExerciseOptions options;
    options.SetDefaults("0.87", app::DefaultPassword());
    struct Case {
        app::TelescopeParams telescope;
        int least;
        int most;
    };
    const std::vector<Case> cases = {
        {options.Telescopes[1], 12, 23},  // the defaults of the 1 m telescope
        {options.Telescopes[2], 8, 15},   // and of the 4 m telescope
        {Telescope(1.0f, 5, 5), 5, 5},
        {Telescope(1.0f, 7, 3), 7, 7},    // most below least: the least alone
    };
    foundation::RandomGenerator random;
    random.SetSeed(777u);
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        // Both start outside what a one-byte allocation can give, so the first count drawn
        // replaces them. For 12 and 24 the 5000 draws must then reach down to 12 and up to 23.
        int low = 1000;
        int high = -1;
        for (int i = 0; i < 5000; ++i) {
            const int n = GrantedReadings(c.telescope, random);
            low = std::min(low, n);
            high = std::max(high, n);
        }
        EXPECT_EQ(low, c.least) << "MinAlloc " << int{c.telescope.MinAlloc} << ", MaxAlloc " << int{c.telescope.MaxAlloc};
        EXPECT_EQ(high, c.most) << "MinAlloc " << int{c.telescope.MinAlloc} << ", MaxAlloc " << int{c.telescope.MaxAlloc};
    }
}

TEST(TimeAllocation, OneMinuteIsSingularInBothRefusals) {
    // The first argument picks the wording, "Minute" or "minute"; a wait of zero takes the plural.
    EXPECT_TRUE(RefusalText(1, "T", 1).ends_with("telescope in 1 Minute."));
    EXPECT_TRUE(RefusalText(1, "T", 5).ends_with("telescope in 5 Minutes."));
    EXPECT_TRUE(RefusalText(2, "T", 1).ends_with("telescope in 1 minute."));
    EXPECT_TRUE(RefusalText(2, "T", 0).ends_with("telescope in 0 minutes."));
}

}  // namespace
}  // namespace observatory
