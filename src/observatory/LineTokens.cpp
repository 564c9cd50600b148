#include "observatory/LineTokens.h"

#include <cerrno>

#include "foundation/FieldReaders.h"
#include "foundation/FileNames.h"
#include "foundation/FixedText.h"
#include "foundation/TextFile.h"
#include "platform/Host.h"

namespace observatory {

namespace {

// The field readers leave a token that runs to the end of the line in place; here it is consumed
// like any other, so a short line reads 0 for its missing values instead of repeating its last one.
void ConsumeNumber(std::string& line, int next) {
    const std::size_t start = line.find_first_not_of(' ');
    if (line.find(' ', start) == std::string::npos) {
        line.clear();
    } else {
        foundation::RemoveUpTo(line, next);
    }
}

}  // namespace

std::string NextQuoted(std::string& line, std::size_t capacity) {
    int next = 0;
    std::string text = foundation::TakeQuoted(line, next);
    // Without an apostrophe the reader still counts one character as read; nothing was.
    if (line.find('\'') != std::string::npos) foundation::RemoveUpTo(line, next);
    return foundation::CutText(text, capacity);
}

long double NextReal(std::string& line) {
    int next = 0;
    const long double value = foundation::TakeRealField(line, next);
    ConsumeNumber(line, next);
    return value;
}

std::int32_t NextInt(std::string& line) {
    int next = 0;
    const std::int32_t value = foundation::TakeIntField(line, next);
    ConsumeNumber(line, next);
    return value;
}

int ReadDataLines(std::string_view path, const std::function<void(std::string& line)>& parse) {
    if (path.empty()) return foundation::IoFileNotFound;
    foundation::TextReader reader;
    const int result = reader.Open(path);
    if (result != foundation::IoSuccess) return result;
    std::string line;
    errno = 0;
    while (reader.ReadLine(line)) {
        line = foundation::CutText(line);
        parse(line);
    }
    if (reader.Failed()) platform::IoErrorExit(reader.Path(), foundation::LastIoResult());
    reader.Close();
    return result;
}

}  // namespace observatory
