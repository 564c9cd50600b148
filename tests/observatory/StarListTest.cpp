#include "observatory/StarList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/RandomGenerator.h"
#include "platform/scripted/ScriptedHost.h"
#include "support/TemporaryDirectory.h"
#include "support/UnopenableFiles.h"

namespace observatory {
namespace {

using platform::scripted::ScriptedHost;
using test_support::TemporaryDirectory;

// The seed packed from 13:45:07.99, the time the tests set: hours, minutes, seconds, hundredths.
constexpr std::uint32_t SeedAtTestTime = 0x0D2D0763u;
constexpr std::uint32_t EarlierSeed = 12345u;

// Name, RA, Dec, VMag, three extras, a dropped real, three dropped integers, Hidden, SpectrumCode,
// Label; out of order on purpose.
const std::vector<std::string> StarLines = {
    "'Bright' 5.30 -2.0 1.5 0.1 0.2 0.3 9.9 7 8 9 0 101 'first label'",
    "'Hidden one' 5.20 4.0 6.0 0 0 0 0 0 0 0 1 102 ''",
    "'Twin A' 5.10 10.0 8.0 0 0 0 0 0 0 0 0 103 'A'",
    "'Twin B' 5.10 10.0 8.5 0 0 0 0 0 0 0 0 104 'B'",
    "'Low' 5.10 3.0 9.0 0 0 0 0 0 0 0 0 105 'C'",
};

std::string WriteStars(const TemporaryDirectory& dir, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return dir.Write("ORION.FLD", {text.begin(), text.end()}).string();
}

struct LoadedStars {
    ScriptedHost host;
    TemporaryDirectory dir;
    foundation::RandomGenerator random;
    StarList list;
    explicit LoadedStars(const std::vector<std::string>& lines = StarLines) {
        host.Time().Set(2026, 12, 21, 13, 45, 7, 99);
        random.SetSeed(EarlierSeed);
        list.LoadStars(WriteStars(dir, lines), random);
    }
};

TEST(StarListTest, StarLinesAreReadPositionally) {
    struct Case {
        std::string line;
        StarRecord expected;
        const char* source;
    };
    const auto star = [](std::string name, long double ra, long double dec, long double vmag, long double e1,
                         long double e2, long double e3, std::uint8_t hidden, std::int32_t code, std::string label) {
        StarRecord r;
        r.Name = std::move(name);
        r.RA = ra;
        r.Dec = dec;
        r.VMag = vmag;
        r.Extra1 = e1;
        r.Extra2 = e2;
        r.Extra3 = e3;
        r.Hidden = hidden;
        r.SpectrumCode = code;
        r.Label = std::move(label);
        return r;
    };
    const std::vector<Case> cases = {
        {"'Vega' 18.6156 38.78 0.03 1.5 -2.5 .25 99 7 8 9 0 42 'Lyra'",
         star("Vega", 18.6156L, 38.78L, 0.03L, 1.5L, -2.5L, 0.25L, 0, 42, "Lyra"), "every value in its place"},
        {"'Alpha Centauri AB' 14.66 -60.83 -0.27 0 0 0 0 0 0 0 257 -7 'a label longer than twenty-three'",
         star("Alpha Centauri ", 14.66L, -60.83L, -0.27L, 0, 0, 0, 1, -7, "a label longer than twe"),
         "texts cut to 15 and 23, Hidden keeps the low 8 bits of 257"},
        {"'Neg' 1 2 3 0 0 0 0 0 0 0 -1 5 'x'", star("Neg", 1, 2, 3, 0, 0, 0, 255, 5, "x"), "Hidden -1 is 255"},
        {"", star("", 0, 0, 0, 0, 0, 0, 0, 0, ""), "a blank line: empty texts and zeros"},
        {"'Short' 1.5", star("Short", 1.5L, 0, 0, 0, 0, 0, 0, 0, ""), "a short line: the rest reads 0"},
        {"'Typed' 2.0 3.0 4.0 0 0 0 0 0 0 0 0 9 B3V 'after text'", star("Typed", 2, 3, 4, 0, 0, 0, 0, 9, "after text"),
         "text between the last number and the quote is skipped"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE("line \"" + c.line + "\" (" + c.source + ")");
        LoadedStars loaded({c.line});
        ASSERT_TRUE(loaded.list.Loaded);
        ASSERT_EQ(loaded.list.Count(), 1);
        const StarRecord* read = loaded.list.GoTo(0);
        ASSERT_NE(read, nullptr);
        const StarRecord& e = c.expected;
        EXPECT_EQ(read->Name, e.Name);
        EXPECT_EQ(read->RA, e.RA);
        EXPECT_EQ(read->Dec, e.Dec);
        EXPECT_EQ(read->VMag, e.VMag);
        EXPECT_EQ(read->Extra1, e.Extra1);
        EXPECT_EQ(read->Extra2, e.Extra2);
        EXPECT_EQ(read->Extra3, e.Extra3);
        EXPECT_EQ(read->Hidden, e.Hidden);
        EXPECT_EQ(read->SpectrumCode, e.SpectrumCode);
        EXPECT_EQ(read->Label, e.Label);
        EXPECT_EQ(read->ScreenX, 0.0L);
        EXPECT_EQ(read->ScreenY, 0.0L);
        EXPECT_EQ(read->MagClass, 0);
    }
}

TEST(StarListTest, StarsAreSortedAndBounded) {
    LoadedStars loaded;
    const StarList& list = loaded.list;
    EXPECT_TRUE(list.Loaded);
    EXPECT_EQ(list.IOResult, 0);
    EXPECT_EQ(list.CurrentIndex(), -1) << "the cursor is reset after the load";
    const std::vector<std::int32_t> expectedCodes = {105, 103, 104, 102, 101};  // RA, then Dec, then file
    std::vector<std::int32_t> codes;
    for (std::uint16_t i = 0; i < list.Count(); ++i) codes.push_back(loaded.list.GoTo(i)->SpectrumCode);
    EXPECT_EQ(codes, expectedCodes);
    EXPECT_EQ(list.MinRA, 5.10L);
    EXPECT_EQ(list.MaxRA, 5.30L);
    EXPECT_EQ(list.MinDec, -2.0L);
    EXPECT_EQ(list.MaxDec, 10.0L);
    EXPECT_EQ(list.NearestStarDistance, 0.0L);
}

TEST(StarListTest, NearestStar) {
    struct Case {
        long double ra, dec, maxDistance;
        std::int32_t code;  // 0: none
        long double distance;
        const char* source;
    };
    const std::vector<Case> cases = {
        {5.30L, -2.0L, 1.0L, 101, 0.0L, "on the star"},
        {5.20L, 3.5L, 1.0L, 102, 0.5L, "a hidden star is found"},
        {5.10L, 10.0L, 1.0L, 103, 0.0L, "two at the same place: the first"},
        {5.10L, 3.4L, 0.5L, 105, 0.4L, "within the limit"},
        {5.10L, 3.5L, 0.5L, 0, 0.0L, "exactly at the limit is not closer"},
        {6.0L, 0.0L, 1.0L, 0, 0.0L, "nothing within 1 degree"},
        {23.9L, -2.0L, 200.0L, 0, 0.0L, "no wrap at 0 h: 18.6 h (279 degrees) the long way, not 5.4 h across 0 h"},
        {5.20L, 90.0L, 100.0L, 102, 86.0L, "at the pole only the same right ascension counts"},
    };
    ASSERT_FALSE(cases.empty());
    LoadedStars loaded;
    for (const Case& c : cases) {
        SCOPED_TRACE("at " + std::to_string(static_cast<double>(c.ra)) + " h, " +
                     std::to_string(static_cast<double>(c.dec)) + " deg within " +
                     std::to_string(static_cast<double>(c.maxDistance)) + " (" + c.source + ")");
        loaded.list.NearestStarDistance = -1.0L;
        const StarRecord* star = loaded.list.NearestStar(c.ra, c.dec, c.maxDistance);
        if (c.code == 0) {
            EXPECT_EQ(star, nullptr);
        } else {
            ASSERT_NE(star, nullptr);
            EXPECT_EQ(star->SpectrumCode, c.code);
        }
        EXPECT_NEAR(loaded.list.NearestStarDistance, c.distance, 1e-9L);
    }
}

TEST(StarListTest, LoadReseedsTheGenerator) {
    LoadedStars loaded;
    EXPECT_EQ(loaded.random.Seed(), SeedAtTestTime);
}

TEST(StarListTest, UnopenedFileLeavesAnEmptyUnboundedList) {
    TemporaryDirectory dir;
    for (const auto& c : test_support::UnopenableFiles(dir, "ORION.FLD")) {
        SCOPED_TRACE("path \"" + c.path + "\" (" + c.source + ")");
        LoadedStars loaded;  // a load replaces what the list held
        ASSERT_NE(loaded.list.NearestStar(5.3L, -2.0L, 1.0L), nullptr);
        loaded.random.SetSeed(EarlierSeed);
        loaded.list.LoadStars(c.path, loaded.random);
        const StarList& list = loaded.list;
        EXPECT_FALSE(list.Loaded);
        EXPECT_EQ(list.IOResult, c.ioResult);
        EXPECT_TRUE(list.IsEmpty());
        EXPECT_EQ(list.MaxRA, 0.0L);
        EXPECT_EQ(list.MinRA, 24.0L);
        EXPECT_EQ(list.MaxDec, -90.0L);
        EXPECT_EQ(list.MinDec, 90.0L);
        EXPECT_EQ(list.NearestStarDistance, 0.0L);
        EXPECT_EQ(loaded.random.Seed(), EarlierSeed) << "only a load reseeds";
        EXPECT_EQ(loaded.list.NearestStar(5.3L, -2.0L, 1.0L), nullptr);
    }
}

TEST(StarListTest, EmptyFileLoadsNoStars) {
    LoadedStars loaded(std::vector<std::string>{});
    EXPECT_TRUE(loaded.list.Loaded);
    EXPECT_TRUE(loaded.list.IsEmpty());
    EXPECT_EQ(loaded.list.MinRA, 24.0L);
    EXPECT_EQ(loaded.list.MaxDec, -90.0L);
    EXPECT_EQ(loaded.random.Seed(), SeedAtTestTime);
    EXPECT_EQ(loaded.list.NearestStar(5.3L, -2.0L, 1.0L), nullptr);
}

TEST(StarListTest, DiscardedListFindsNothing) {
    LoadedStars loaded;
    loaded.list.DiscardStars();
    EXPECT_TRUE(loaded.list.IsEmpty());
    EXPECT_FALSE(loaded.list.Loaded);
    EXPECT_EQ(loaded.list.NearestStar(5.3L, -2.0L, 1.0L), nullptr);
}

}  // namespace
}  // namespace observatory
