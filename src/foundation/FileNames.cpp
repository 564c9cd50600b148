#include "foundation/FileNames.h"

#include "foundation/TextCase.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace foundation {
namespace {

namespace fs = std::filesystem;

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// The entry of `directory` named `name` in any case; empty when there is none. Sorted so that a
// directory holding both "A.DAT" and "a.dat" always gives the same one.
fs::path FindIgnoringCase(const fs::path& directory, const std::string& name) {
    std::vector<std::string> matches;
    std::error_code ec;
    for (fs::directory_iterator it(directory.empty() ? fs::path(".") : directory, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (EqualsIgnoringCase(entry, name)) matches.push_back(std::move(entry));
    }
    if (matches.empty()) return {};
    return *std::ranges::min_element(matches);
}

}  // namespace

std::string ResolveFileName(std::string_view name) {
    std::string converted(name);
    std::ranges::replace(converted, '\\', '/');
    const fs::path given(converted);
    if (converted.empty() || Exists(given)) return converted;

    fs::path resolved;
    bool matching = true;
    for (const fs::path& component : given) {
        fs::path next = component;
        if (matching && !Exists(resolved / component)) {
            const fs::path found = FindIgnoringCase(resolved, component.string());
            matching = !found.empty();
            if (matching) next = found;
        }
        resolved /= next;
    }
    return resolved.string();
}

int IoResultFromErrno(int err) {
    switch (err) {
        case ENOENT:
            return IoFileNotFound;
        case ENOTDIR:  // a file stands where the path needs a directory
            return IoPathNotFound;
        case EACCES:
        case EPERM:
        case EISDIR:
            return IoAccessDenied;
        default:
            return err;
    }
}

std::string IoResultText(int code) {
    int err = code;
    switch (code) {
        case IoFileNotFound:
        case IoPathNotFound: err = ENOENT; break;
        case IoAccessDenied: err = EACCES; break;
        case IoFileExists: err = EEXIST; break;
        case IoReadPastEnd: return std::to_string(code) + ": Read past end of file";
        case IoNoName: return std::to_string(code) + ": No file name given";
        default: break;
    }
    return std::to_string(code) + ": " + std::generic_category().message(err);
}

int LastIoResult() { return IoResultFromErrno(errno == 0 ? EIO : errno); }

int IoResultForPath(int err, std::string_view path) {
    if (err == ENOENT) {
        const fs::path directory = fs::path(path).parent_path();
        std::error_code ec;
        if (!directory.empty() && !fs::is_directory(directory, ec)) return IoPathNotFound;
    }
    return IoResultFromErrno(err);
}

int OpenForReading(std::string_view name, std::FILE*& file) {
    file = nullptr;
    if (name.empty()) return IoNoName;
    const std::string resolved = ResolveFileName(name);
    std::error_code ec;
    // The C library opens a directory for reading and fails only on the first read, which the
    // program would take for a broken file rather than a wrong name.
    if (fs::is_directory(resolved, ec)) return IoAccessDenied;
    errno = 0;
    file = std::fopen(resolved.c_str(), "rb");
    return file ? IoSuccess : IoResultForPath(errno, resolved);
}

}  // namespace foundation
