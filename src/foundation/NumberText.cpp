#include "foundation/NumberText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "foundation/FixedText.h"

namespace foundation {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Number of digits from `pos` on; advances `pos` past them.
std::size_t SkipDigits(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    return pos - start;
}

bool SkipSign(std::string_view text, std::size_t& pos) {
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        ++pos;
        return true;
    }
    return false;
}

// from_chars takes a "-" but no "+", so a leading "+" is dropped once the grammar has been checked.
std::string_view WithoutPlus(std::string_view text) {
    return (!text.empty() && text.front() == '+') ? text.substr(1) : text;
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    std::size_t pos = 0;
    SkipSign(text, pos);
    if (SkipDigits(text, pos) == 0 || pos != text.size()) return std::nullopt;
    const std::string_view number = WithoutPlus(text);
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}

// ".5" -> "0.5", "-.5" -> "-0.5", "5." -> "5".
std::string NormaliseReal(std::string_view text) {
    std::string s(text);
    if (!s.empty() && s.front() == '.') s.insert(0, "0");
    if (s.size() >= 2 && s[0] == '-' && s[1] == '.') s.insert(1, "0");
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// [sign] digits ['.' digits] [(e|E) [sign] digits], the whole text; empty text is 0.0.
std::optional<long double> ParseReal(std::string_view text) {
    const std::string s = NormaliseReal(text);
    if (s.empty()) return 0.0L;
    std::size_t pos = 0;
    SkipSign(s, pos);
    if (SkipDigits(s, pos) == 0) return std::nullopt;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        if (SkipDigits(s, pos) == 0) return std::nullopt;
    }
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        ++pos;
        SkipSign(s, pos);
        if (SkipDigits(s, pos) == 0) return std::nullopt;
    }
    if (pos != s.size()) return std::nullopt;
    const std::string_view number = WithoutPlus(s);
    long double value = 0.0L;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}

// Decimals that give about 18 significant digits, an extended real's worth; at least one, so that
// the trailing-zero strip always works on a fraction and never eats digits of the integer part.
int SignificantDecimals(long double x) {
    constexpr int significantDigits = 18;
    if (!std::isfinite(x) || x == 0.0L) return significantDigits - 1;
    const int exponent = static_cast<int>(floorl(log10l(fabsl(x))));
    return std::max(1, significantDigits - 1 - exponent);
}

}  // namespace

std::string IntToText(std::int32_t n) {
    std::array<char, 12> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), n);
    return std::string(buffer.data(), result.ptr);
}

std::int32_t TextToInt(std::string_view text) { return ParseInt(text).value_or(0); }

long double TextToReal(std::string_view text) { return ParseReal(text).value_or(0.0L); }

std::string RealToText(long double x, int decimals) {
    const bool stripZeros = decimals == AllDecimals;
    const int shown = stripZeros ? SignificantDecimals(x) : decimals;
    // Room for the largest extended value in full, its sign, the point and the decimals.
    std::string text(std::numeric_limits<long double>::max_exponent10 + 3 + std::max(shown, 0), '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), x, std::chars_format::fixed, shown);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    if (stripZeros && text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A value that rounds to zero is shown as zero, not "-0.00".
    if (text.front() == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
    return CutText(text);
}

bool IsIntegerText(std::string_view text) { return text.empty() || ParseInt(text).has_value(); }

bool IsRealText(std::string_view text) { return ParseReal(text).has_value(); }

std::string TrimChar(std::string_view text, char mode, char ch) {
    const char m = static_cast<char>(std::toupper(static_cast<unsigned char>(mode)));
    std::string s(text);
    if (m == 'A') {
        s.erase(std::remove(s.begin(), s.end(), ch), s.end());
        return s;
    }
    if (m == 'R' || m == 'B') {
        const std::size_t last = s.find_last_not_of(ch);
        s.erase(last == std::string::npos ? 0 : last + 1);
    }
    if (m == 'L' || m == 'B') s.erase(0, s.find_first_not_of(ch));
    return s;
}

std::string RealToText(long double x, int width, int decimals) {
    std::string text = RealToText(x, decimals);
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string RealToScientific(long double x, int width) {
    // Sign, digit, point, "E", exponent sign and four exponent digits.
    constexpr int FixedPart = 9;
    const int decimals = std::max(width - FixedPart, 1);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, fabsl(x), std::chars_format::scientific, decimals);
    std::string mantissa(buffer, result.ptr);
    const std::size_t e = mantissa.find('e');
    const int exponent = std::stoi(mantissa.substr(e + 1));
    mantissa.resize(e);
    std::string digits = std::to_string(std::abs(exponent));
    digits.insert(0, digits.size() < 4 ? 4 - digits.size() : 0, '0');
    return std::string(std::signbit(x) && x != 0.0L ? "-" : " ") + mantissa + "E" + (exponent < 0 ? "-" : "+") + digits;
}

}  // namespace foundation
