#pragma once

#include <string>
#include <string_view>

#include <QString>

namespace platform::qt {

// The program's texts are single-byte Windows-1252, Qt's are Unicode; every crossing goes
// through these two. Bytes 0x80-0x9F are the Windows-1252 letters and signs, the five bytes
// that code page leaves undefined pass as the C1 controls of the same number.
QString ToQString(std::string_view text);
// Characters that Windows-1252 cannot hold become '?', as the Windows conversion does.
std::string FromQString(const QString& text);
// True when FromQString keeps every character of `text`.
bool FitsWindows1252(const QString& text);

}  // namespace platform::qt
