#include "help/ReadCutLine.h"

#include <cerrno>

#include "foundation/FileNames.h"
#include "platform/Host.h"

namespace help {

bool ReadCutLine(foundation::TextReader& reader, std::string& line, std::size_t length) {
    errno = 0;  // so that a failed read reports its own error and not an older one
    const bool read = reader.ReadLine(line, length);
    if (reader.Failed()) platform::IoErrorExit(reader.Path(), foundation::LastIoResult());
    return read;
}

}  // namespace help
