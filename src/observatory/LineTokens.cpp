#include "observatory/LineTokens.h"

#include <cerrno>

#include "foundation/FieldReaders.h"
#include "foundation/FileNames.h"
#include "foundation/FixedText.h"
#include "foundation/TextFile.h"
#include "platform/Host.h"

namespace observatory {

std::string NextQuoted(std::string& line, std::size_t capacity) {
    int next = 0;
    std::string text = foundation::TakeQuoted(line, next);
    // Without an apostrophe the reader still counts one character as read; nothing was.
    if (line.find('\'') != std::string::npos) foundation::RemoveUpTo(line, next);
    return foundation::CutText(text, capacity);
}

int ReadDataLines(std::string_view path, const std::function<void(std::string& line)>& parse) {
    if (path.empty()) return foundation::IoFileNotFound;
    foundation::TextReader reader;
    const int result = reader.Open(path);
    if (result != foundation::IoSuccess) return result;
    std::string line;
    errno = 0;
    while (reader.ReadLine(line)) parse(line);
    if (reader.Failed()) platform::IoErrorExit(reader.Path(), foundation::LastIoResult());
    reader.Close();
    return result;
}

}  // namespace observatory
