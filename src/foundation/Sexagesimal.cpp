#include "foundation/Sexagesimal.h"

#include <cmath>

#include "foundation/FixedText.h"
#include "foundation/NumberText.h"

namespace foundation {

namespace {

constexpr std::int16_t FullCircle = 360;

// 10^decimals: one unit of the last decimal shown is 1 / RoundingScale.
long double RoundingScale(int decimals) { return nearbyintl(powl(10.0L, static_cast<long double>(decimals))); }

// "-" or " " and the digits, right-aligned in 4 characters.
std::string WholePart(const Sexagesimal& s) {
    const std::string text = CutText((s.Sign < 0 ? "-" : " ") + IntToText(s.Whole), 4);
    return std::string(4 - text.size(), ' ') + text;
}

std::string WithLeadingZero(const std::string& text, bool belowTen) { return belowTen ? "0" + text : text; }

// `count` units of 1 / scale as text; the same rounded count decides the carry and the leading zero,
// so the text can never show 60.
std::string RoundedPart(long double count, long double scale, int decimals) {
    return WithLeadingZero(RealToText(count / scale, decimals), count < 10.0L * scale);
}

}  // namespace

Sexagesimal ToSexagesimal(long double x) {
    Sexagesimal s;
    s.Sign = x >= 0.0L ? 1 : -1;
    long double whole = 0.0L;
    const long double minutes = fabsl(modfl(x, &whole)) * 60.0L;
    s.Whole = static_cast<std::int16_t>(fabsl(whole));
    long double wholeMinutes = 0.0L;
    s.Seconds = modfl(minutes, &wholeMinutes) * 60.0L;
    s.Minutes = static_cast<std::int16_t>(wholeMinutes);
    return s;
}

long double FromSexagesimal(const Sexagesimal& s) {
    return s.Sign * (s.Whole + s.Minutes / 60.0L + s.Seconds / 3600.0L);
}

std::string FormatDMS(long double x, int decimals, std::string_view sep1, std::string_view sep2,
                      std::string_view sep3) {
    Sexagesimal s = ToSexagesimal(x);
    const long double scale = RoundingScale(decimals);
    long double seconds = nearbyintl(scale * s.Seconds);
    if (seconds == 60.0L * scale) {
        seconds = 0.0L;
        if (++s.Minutes == 60) {
            s.Minutes = 0;
            ++s.Whole;
        }
    }
    s.Whole %= FullCircle;
    const std::string minutes = WithLeadingZero(CutText(IntToText(s.Minutes), 2), s.Minutes < 10);
    return CutText(WholePart(s) + std::string(sep1) + minutes + std::string(sep2) +
                   RoundedPart(seconds, scale, decimals) + std::string(sep3));
}

std::string FormatDM(long double x, int decimals, std::string_view sep1, std::string_view sep2) {
    Sexagesimal s = ToSexagesimal(x);
    const long double scale = RoundingScale(decimals);
    long double minutes = nearbyintl(scale * (s.Minutes + s.Seconds / 60.0L));
    if (minutes == 60.0L * scale) {
        minutes = 0.0L;
        ++s.Whole;
    }
    s.Whole %= FullCircle;
    return CutText(WholePart(s) + std::string(sep1) + RoundedPart(minutes, scale, decimals) + std::string(sep2));
}

}  // namespace foundation
