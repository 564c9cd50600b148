#include "help/Reminder.h"

#include <cerrno>

#include "foundation/FileNames.h"
#include "foundation/TextFile.h"
#include "platform/Host.h"
#include "platform/MessageBox.h"

namespace help {

namespace {

// Appends as much of `text` as still fits in the reminder text.
void AppendCut(std::string& message, std::string_view text) {
    message += text.substr(0, ReminderTextLength - message.size());
}

}  // namespace

int ShowReminder(std::string_view fileName, const std::string& caption, unsigned style) {
    foundation::TextReader reader;
    if (reader.Open(fileName) != foundation::IoSuccess) return ReminderFileNotOpened;
    std::string message;
    std::string line;
    errno = 0;
    while (reader.ReadLine(line)) {
        AppendCut(message, line);
        AppendCut(message, "\r\n");
    }
    if (reader.Failed()) platform::IoErrorExit(reader.Path(), foundation::LastIoResult());
    reader.Close();
    AppendCut(message, "\r\n");
    AppendCut(message, ReminderClosingLine);
    return platform::MessageBox(message, caption, style);
}

}  // namespace help
