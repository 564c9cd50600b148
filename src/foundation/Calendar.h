#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Clock.h"

namespace foundation {

// A time of day; also used for right ascension in hours.
struct ClockTime {
    std::uint8_t Hour = 0;
    std::uint8_t Minute = 0;
    float Second = 0.0f;  // seconds with hundredths as the fraction
};

struct CalendarDate {
    std::int16_t Year = 0;
    std::uint8_t Month = 1;  // 1 .. 12
    std::uint8_t Day = 1;    // 1 .. 31
    ClockTime Time;
};

// Month m is MonthNames[m - 1].
inline constexpr std::array<std::string_view, 12> MonthNames = {
    "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December"};

// Weekday 0 is Sunday.
inline constexpr std::array<std::string_view, 7> WeekdayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Weekday() of a date that is not valid.
inline constexpr std::uint8_t NoWeekday = 10;

void ReadClock(const Clock& clock, ClockTime& time);
// Date and time of day from a single reading of the clock, so that they agree around midnight.
void Today(const Clock& clock, CalendarDate& date);

// Years -4000 .. 8000, months 1 .. 12 and days within the month.
bool IsValidDate(const CalendarDate& date);
// Julian rule before 1583, Gregorian from 1583 on.
bool IsLeapYear(const CalendarDate& date);
// 1 .. 366; 0 for an invalid date.
std::uint16_t DayOfYear(const CalendarDate& date);
// Astronomical Julian day with the time of day as fraction (Gregorian from 15 October 1582);
// -1.0 for an invalid date.
long double JulianDay(const CalendarDate& date);
// 0 Sunday .. 6 Saturday; NoWeekday for an invalid date.
std::uint8_t Weekday(const CalendarDate& date);

long double TimeToDays(const ClockTime& time);
void DaysToTime(long double days, std::int32_t& wholeDays, ClockTime& time);
// The angle as hours of 24 to the full turn, sign dropped.
void RadiansToTime(long double angle, ClockTime& time);

// Hours in 2 characters (blank below 10), sep1, minutes with `decimals` decimals, sep2; minutes that
// round to 60 carry into the hours, which may then show 24.
std::string FormatClockTime(const ClockTime& time, int decimals, std::string_view sep1, std::string_view sep2);
// Hours, sep1, minutes, sep2, seconds with `decimals` decimals, sep3.
std::string FormatClockTimeSeconds(const ClockTime& time, int decimals, std::string_view sep1,
                                   std::string_view sep2, std::string_view sep3);

// "December 21, 2026". Names outside the tables are empty.
std::string LongDate(const CalendarDate& date);
// "03-05-2026".
std::string NumericDate(const CalendarDate& date);
std::string WeekdayName(const CalendarDate& date);
// "Monday December 21, 2026".
std::string FullDate(const CalendarDate& date);

}  // namespace foundation
