#include "platform/ProgramStart.h"

#include <cerrno>

#include "foundation/FileNames.h"

namespace platform {

long StartCodeFromErrno(int err, std::string_view path) {
    switch (err) {
        case ENOMEM:
        case EAGAIN: return StartOutOfMemory;
        case ENOEXEC: return StartUnknownType;
        case ENOENT:
        case ENOTDIR: return foundation::IoResultForPath(err, path) == foundation::IoPathNotFound ? StartPathNotFound
                                                                                                   : StartFileNotFound;
        default: return StartRefused;
    }
}

}  // namespace platform
