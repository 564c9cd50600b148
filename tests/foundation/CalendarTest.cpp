#include "foundation/Calendar.h"

#include <gtest/gtest.h>

#include "support/FixedClock.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace foundation {
namespace {

CalendarDate Date(int year, int month, int day, ClockTime time = {}) {
    return {static_cast<std::int16_t>(year), static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(day), time};
}

std::string Show(const CalendarDate& d) {
    return std::to_string(d.Year) + "-" + std::to_string(d.Month) + "-" + std::to_string(d.Day) + " " +
           std::to_string(d.Time.Hour) + ":" + std::to_string(d.Time.Minute) + ":" + std::to_string(d.Time.Second);
}

TEST(CalendarTest, ReadClockAndTodayTakeOneReading) {
    const test_support::FixedClock clock({2026, 12, 21, 9, 5, 7, 25});
    ClockTime time;
    ReadClock(clock, time);
    EXPECT_EQ(time.Hour, 9);
    EXPECT_EQ(time.Minute, 5);
    EXPECT_FLOAT_EQ(time.Second, 7.25f);
    CalendarDate date;
    Today(clock, date);
    EXPECT_EQ(date.Year, 2026);
    EXPECT_EQ(date.Month, 12);
    EXPECT_EQ(date.Day, 21);
    EXPECT_EQ(date.Time.Hour, 9);
    EXPECT_EQ(date.Time.Minute, 5);
    EXPECT_FLOAT_EQ(date.Time.Second, 7.25f);
}

TEST(CalendarTest, ValidDatesAndLeapYears) {
    struct Case {
        CalendarDate date;
        bool valid;
        const char* source;
    };
    const std::vector<Case> cases = {
        {Date(1900, 2, 29), false, "documented: 1900 is not a Gregorian leap year"},
        {Date(2000, 2, 29), true, "documented: 2000 is a Gregorian leap year"},
        {Date(1500, 2, 29), true, "documented: 1500 is a leap year by the Julian rule"},
        {Date(1700, 2, 29), false, "Gregorian from 1583 on"},
        {Date(1580, 2, 29), true, "Julian leap year before 1583"},
        {Date(2023, 2, 29), false, "a common year"},
        {Date(2023, 2, 28), true, "last day of February"},
        {Date(-1000, 2, 29), true, "a negative Julian leap year"},
        {Date(2026, 4, 31), false, "documented: 31 April"},
        {Date(2026, 11, 30), true, "30 November"},
        {Date(2026, 12, 31), true, "31 December"},
        {Date(2026, 0, 1), false, "month 0"},
        {Date(2026, 13, 1), false, "month 13"},
        {Date(2026, 1, 0), false, "day 0"},
        {Date(2026, 1, 32), false, "day 32"},
        {Date(-4000, 1, 1), true, "earliest year"},
        {Date(-4001, 12, 31), false, "before the earliest year"},
        {Date(8000, 12, 31), true, "latest year"},
        {Date(8001, 1, 1), false, "after the latest year"},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidDate(c.date), c.valid) << Show(c.date) << " (" << c.source << ")";
    }
}

TEST(CalendarTest, DayOfYear) {
    struct Case {
        CalendarDate date;
        std::uint16_t day;
    };
    const std::vector<Case> cases = {
        {Date(2026, 1, 1), 1},    {Date(2023, 3, 1), 60},    {Date(2024, 3, 1), 61},
        {Date(2023, 12, 31), 365}, {Date(2024, 12, 31), 366}, {Date(1582, 10, 15), 288},
        {Date(2026, 4, 31), 0},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) EXPECT_EQ(DayOfYear(c.date), c.day) << Show(c.date);
}

// Expected days: Gregorian dates from Python's date.toordinal() + 1721424.5, weekdays from its
// strftime("%A"); Julian dates from the Fliegel and Van Flandern day number for the Julian calendar,
// weekdays as (that number + 1) mod 7.
TEST(CalendarTest, JulianDayAndWeekday) {
    struct Case {
        CalendarDate date;
        long double julianDay;
        std::uint8_t weekday;
        const char* source;
    };
    const std::vector<Case> cases = {
        {Date(2000, 1, 1), 2451544.5L, 6, "documented: a Saturday"},
        {Date(2000, 1, 1, {12, 0, 0.0f}), 2451545.0L, 6, "noon is the whole day number"},
        {Date(2000, 1, 1, {23, 59, 59.99f}), 2451545.4999999L, 6, "the weekday holds to midnight"},
        {Date(1582, 10, 15), 2299160.5L, 5, "documented: first Gregorian day, a Friday"},
        {Date(1582, 10, 4), 2299159.5L, 4, "documented: last Julian day, a Thursday"},
        {Date(2026, 12, 21), 2461395.5L, 1, "a Monday"},
        {Date(2026, 3, 5, {6, 0, 36.0f}), 2461104.75L + 36.0L / 86400.0L, 4, "a time of day"},
        {Date(1, 1, 1), 1721423.5L, 6, "Julian calendar, year 1"},
        {Date(1500, 2, 29), 2268991.5L, 6, "a Julian leap day"},
        {Date(-1000, 3, 1), 1355867.5L, 4, "a negative year, a Thursday"},
        {Date(2026, 4, 31), -1.0L, NoWeekday, "documented: an invalid date"},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.date) + " (" + c.source + ")");
        EXPECT_NEAR(static_cast<double>(JulianDay(c.date)), static_cast<double>(c.julianDay), 1e-6);
        EXPECT_EQ(Weekday(c.date), c.weekday);
    }
}

TEST(CalendarTest, DayFractions) {
    EXPECT_EQ(TimeToDays({12, 0, 0.0f}), 0.5L);
    EXPECT_NEAR(static_cast<double>(TimeToDays({6, 0, 36.0f})), 0.25 + 36.0 / 86400.0, 1e-15);

    struct Case {
        long double days;
        std::int32_t wholeDays;
        ClockTime time;
        const char* source;
    };
    const std::vector<Case> cases = {
        {2.75L, 2, {18, 0, 0.0f}, "whole days and a quarter"},
        {0.5L + 1.5L / 86400.0L, 0, {12, 0, 1.5f}, "seconds with a fraction"},
        {1.0L / 24.0L - 1e-12L, 0, {1, 0, 0.0f}, "a hair below the hour is lifted to it"},
        {TimeToDays({23, 59, 59.99f}), 0, {23, 59, 59.99f}, "the last hundredth of a day"},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "days " << c.days << " (" << c.source << ")");
        std::int32_t wholeDays = -1;
        ClockTime time;
        DaysToTime(c.days, wholeDays, time);
        EXPECT_EQ(wholeDays, c.wholeDays);
        EXPECT_EQ(time.Hour, c.time.Hour);
        EXPECT_EQ(time.Minute, c.time.Minute);
        EXPECT_NEAR(time.Second, c.time.Second, 1e-3);
    }
}

TEST(CalendarTest, RadiansToTimeDropsTheSign) {
    struct Case {
        long double angle;
        ClockTime time;
    };
    constexpr long double pi = std::numbers::pi_v<long double>;
    const std::vector<Case> cases = {
        {pi, {12, 0, 0.0f}},
        {-pi / 2.0L, {6, 0, 0.0f}},
        {pi / 12.0L * (2.0L + 30.0L / 60.0L + 15.5L / 3600.0L), {2, 30, 15.5f}},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle);
        ClockTime time;
        RadiansToTime(c.angle, time);
        EXPECT_EQ(time.Hour, c.time.Hour);
        EXPECT_EQ(time.Minute, c.time.Minute);
        EXPECT_NEAR(time.Second, c.time.Second, 1e-4);
    }
}

TEST(CalendarTest, FormatClockTime) {
    struct Case {
        ClockTime time;
        int decimals;
        std::string expected;
        const char* source;
    };
    const std::vector<Case> cases = {
        {{23, 59, 40.0f}, 0, "24:00", "documented: the carry is not limited to 23"},
        {{9, 5, 0.0f}, 0, " 9:05", "documented clock display"},
        {{9, 5, 40.0f}, 0, " 9:06", "minutes rounded, not truncated"},
        {{0, 0, 0.0f}, 0, " 0:00", "midnight"},
        {{12, 30, 30.0f}, 1, "12:30.5", "seconds as the fraction of the minutes"},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        EXPECT_EQ(FormatClockTime(c.time, c.decimals, ":", ""), c.expected) << c.source;
    }
}

TEST(CalendarTest, FormatClockTimeSeconds) {
    struct Case {
        ClockTime time;
        int decimals;
        std::string expected;
        const char* source;
    };
    const std::vector<Case> cases = {
        {{9, 5, 7.82f}, 1, " 9h05m07.8s", "two-digit minutes and seconds"},
        {{23, 59, 59.96f}, 1, "24h00m00.0s", "seconds carry through minutes into the hours"},
        {{14, 0, 0.0f}, 0, "14h00m00s", "no decimals"},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        EXPECT_EQ(FormatClockTimeSeconds(c.time, c.decimals, "h", "m", "s"), c.expected) << c.source;
    }
}

TEST(CalendarTest, DateTexts) {
    struct Case {
        CalendarDate date;
        std::string longDate;
        std::string numericDate;
        std::string fullDate;
        const char* source;
    };
    const std::vector<Case> cases = {
        {Date(2026, 12, 21), "December 21, 2026", "12-21-2026", "Monday December 21, 2026", "documented"},
        {Date(2026, 3, 5), "March 5, 2026", "03-05-2026", "Thursday March 5, 2026", "documented leading zeros"},
        {Date(2000, 1, 1), "January 1, 2000", "01-01-2000", "Saturday January 1, 2000", "first table entries"},
        {Date(1999, 11, 12), "November 12, 1999", "11-12-1999", "Friday November 12, 1999", "two digits"},
        {Date(2026, 4, 31), "April 31, 2026", "04-31-2026", " April 31, 2026", "no weekday: empty name"},
        {Date(2026, 13, 1), " 1, 2026", "13-01-2026", "  1, 2026", "no month: empty name"},
        {Date(2026, 0, 1), " 1, 2026", "00-01-2026", "  1, 2026", "month 0: empty name"},
    };
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.date) + " (" + c.source + ")");
        EXPECT_EQ(LongDate(c.date), c.longDate);
        EXPECT_EQ(NumericDate(c.date), c.numericDate);
        EXPECT_EQ(FullDate(c.date), c.fullDate);
    }
    EXPECT_EQ(WeekdayName(Date(2000, 1, 2)), "Sunday");
    EXPECT_EQ(WeekdayName(Date(2000, 1, 8)), "Saturday");
}

}  // namespace
}  // namespace foundation
