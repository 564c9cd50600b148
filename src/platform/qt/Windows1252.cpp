/*
 * Converts text between Windows-1252 bytes and Qt strings, using one table in both directions:
 * ToQString indexes it by byte, ByteOf searches it by character.
 */
#include "platform/qt/Windows1252.h"

#include <array>

#include <QList>

namespace platform::qt {

namespace {

// Unicode of bytes 0x80-0x9F; the undefined ones keep their own number.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr int NoByte = -1;

// Codes below 0x80 and from 0xA0 to 0xFF are their own byte; others are searched for, so 0x20AC,
// found at index 0, gives 0x80.
int ByteOf(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<int>(code);
    for (std::size_t i = 0; i < HighControls.size(); ++i) {
        if (HighControls[i] == code) return static_cast<int>(0x80 + i);
    }
    return NoByte;
}

char ToByte(char32_t code) {
    const int byte = ByteOf(code);
    return byte == NoByte ? '?' : static_cast<char>(byte);
}

}  // namespace

QString ToQString(std::string_view text) {
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (char c : text) {
        // A plain char may be signed, and a negative value would miss the table range.
        const auto byte = static_cast<unsigned char>(c);
        result.append(QChar(byte >= 0x80 && byte < 0xA0 ? HighControls[byte - 0x80] : char16_t{byte}));
    }
    return result;
}

std::string FromQString(const QString& text) {
    std::string result;
    // toUcs4 joins surrogate pairs, so a character beyond 0xFFFF becomes one '?' and not two.
    for (char32_t code : text.toUcs4()) result.push_back(ToByte(code));
    return result;
}

bool FitsWindows1252(const QString& text) {
    for (char32_t code : text.toUcs4()) {
        if (ByteOf(code) == NoByte) return false;
    }
    return true;
}

}  // namespace platform::qt
