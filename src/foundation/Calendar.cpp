#include "foundation/Calendar.h"

#include <cmath>
#include <numbers>

#include "foundation/NumberText.h"
#include "foundation/Sexagesimal.h"

namespace foundation {

namespace {

ClockTime TimeOf(const ClockReading& now) {
    return {now.Hour, now.Minute, static_cast<float>(now.Second + now.Hundredths / 100.0L)};
}

long double HoursOf(const ClockTime& time) {
    return time.Hour + time.Minute / 60.0L + time.Second / 3600.0L;
}

// The table entry, or an empty name for an index outside the table.
template <std::size_t N>
std::string NameAt(const std::array<std::string_view, N>& names, std::size_t index) {
    return index < N ? std::string(names[index]) : std::string();
}

std::string TwoDigits(int n) { return n < 10 ? "0" + IntToText(n) : IntToText(n); }

}  // namespace

void ReadClock(const Clock& clock, ClockTime& time) { time = TimeOf(clock.Now()); }

void Today(const Clock& clock, CalendarDate& date) {
    const ClockReading now = clock.Now();
    date.Year = now.Year;
    date.Month = now.Month;
    date.Day = now.Day;
    date.Time = TimeOf(now);
}

bool IsValidDate(const CalendarDate& date) {
    if (date.Year < -4000 || date.Year > 8000 || date.Month < 1 || date.Month > 12 || date.Day < 1 ||
        date.Day > 31) {
        return false;
    }
    switch (date.Month) {
        case 2:
            return date.Day <= (IsLeapYear(date) ? 29 : 28);
        case 4:
        case 6:
        case 9:
        case 11:
            return date.Day <= 30;
        default:
            return true;
    }
}

bool IsLeapYear(const CalendarDate& date) {
    const int year = date.Year;
    if (year < 1583) return year % 4 == 0;
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

std::uint16_t DayOfYear(const CalendarDate& date) {
    if (!IsValidDate(date)) return 0;
    const int k = IsLeapYear(date) ? 1 : 2;
    return static_cast<std::uint16_t>(275 * date.Month / 9 - k * ((date.Month + 9) / 12) + date.Day - 30);
}

long double JulianDay(const CalendarDate& date) {
    if (!IsValidDate(date)) return -1.0L;
    long double y = date.Year;
    long double m = date.Month;
    const long double d = date.Day + TimeToDays(date.Time);
    if (m < 3) {
        y -= 1;
        m += 12;
    }
    long double b = 0.0L;
    // The Gregorian calendar starts on 15 October 1582, day 288 of that year.
    if (date.Year > 1582 || (date.Year == 1582 && DayOfYear(date) >= 288)) {
        const long double a = truncl(y / 100.0L);
        b = 2.0L - a + truncl(a / 4.0L);
    }
    return truncl(365.25L * (y + 4716.0L)) + truncl(30.6001L * (m + 1.0L)) + d + b - 1524.5L;
}

std::uint8_t Weekday(const CalendarDate& date) {
    if (!IsValidDate(date)) return NoWeekday;
    const auto day = static_cast<long long>(nearbyintl(JulianDay(date) + 1e-8L));
    return static_cast<std::uint8_t>((day + 1) % 7);
}

long double TimeToDays(const ClockTime& time) {
    return time.Hour / 24.0L + time.Minute / 1440.0L + time.Second / 86400.0L;
}

void DaysToTime(long double days, std::int32_t& wholeDays, ClockTime& time) {
    // A tenth of a millisecond more, so that a time held a hair below a whole second is not cut down.
    const long double x = days + 1.0L / 864000000.0L;
    long double whole = 0.0L;
    const long double fraction = modfl(x, &whole);
    wholeDays = static_cast<std::int32_t>(whole);
    long double hours = 0.0L;
    const long double hourFraction = modfl(fraction * 24.0L, &hours);
    long double minutes = 0.0L;
    const long double minuteFraction = modfl(hourFraction * 60.0L, &minutes);
    time.Hour = static_cast<std::uint8_t>(static_cast<int>(hours));
    time.Minute = static_cast<std::uint8_t>(static_cast<int>(minutes));
    time.Second = static_cast<float>(minuteFraction * 60.0L);
}

void RadiansToTime(long double angle, ClockTime& time) {
    const Sexagesimal s = ToSexagesimal(angle * 24.0L / (2.0L * std::numbers::pi_v<long double>));
    time.Hour = static_cast<std::uint8_t>(s.Whole);
    time.Minute = static_cast<std::uint8_t>(s.Minutes);
    time.Second = static_cast<float>(s.Seconds);
}

// The sexagesimal texts keep 4 characters for sign and whole part; a clock shows only the last two.
std::string FormatClockTime(const ClockTime& time, int decimals, std::string_view sep1, std::string_view sep2) {
    return FormatDM(HoursOf(time), decimals, sep1, sep2).substr(2);
}

std::string FormatClockTimeSeconds(const ClockTime& time, int decimals, std::string_view sep1,
                                   std::string_view sep2, std::string_view sep3) {
    return FormatDMS(HoursOf(time), decimals, sep1, sep2, sep3).substr(2);
}

std::string LongDate(const CalendarDate& date) {
    return NameAt(MonthNames, date.Month - 1u) + " " + IntToText(date.Day) + ", " + IntToText(date.Year);
}

std::string NumericDate(const CalendarDate& date) {
    return TwoDigits(date.Month) + "-" + TwoDigits(date.Day) + "-" + IntToText(date.Year);
}

std::string WeekdayName(const CalendarDate& date) { return NameAt(WeekdayNames, Weekday(date)); }

std::string FullDate(const CalendarDate& date) { return WeekdayName(date) + " " + LongDate(date); }

}  // namespace foundation
