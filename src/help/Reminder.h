#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace help {

// What ShowReminder returns when the reminder file cannot be opened.
inline constexpr int ReminderFileNotOpened = 3;
// The message text never grows beyond this.
inline constexpr std::size_t ReminderTextLength = 1023;
inline constexpr std::string_view ReminderClosingLine = "Select \"OK\" to Quit Exercise, \"Cancel\" to Continue.";

// Shows the reminder file's text, each line ended by CR LF, then an empty line and the closing
// line, all cut to ReminderTextLength characters, in a message box with the given caption and
// style. Returns the box's answer, or ReminderFileNotOpened.
int ShowReminder(std::string_view fileName, const std::string& caption, unsigned style);

}  // namespace help
