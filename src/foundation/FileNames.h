#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace foundation {

// Result codes of opening a file, in the numbering the program's messages show.
inline constexpr int IoSuccess = 0;
inline constexpr int IoFileNotFound = 2;
inline constexpr int IoPathNotFound = 3;
inline constexpr int IoAccessDenied = 5;
inline constexpr int IoFileExists = 80;  // a file that must be new exists already
inline constexpr int IoReadPastEnd = 100;  // a file ends before what must be in it
inline constexpr int IoNoName = 999;

// Data written for DOS names files in any case and with backslashes. A backslash is taken as "/";
// an existing path is returned as is; otherwise each missing component is looked up without regard
// to ASCII case in its directory (first of the sorted matches). Components after the first one
// that cannot be found are kept as given, so that opening the result fails with "not found" while a
// new file still lands in the matched directory.
std::string ResolveFileName(std::string_view name);

// ENOENT -> IoFileNotFound, ENOTDIR -> IoPathNotFound, EACCES, EPERM and EISDIR -> IoAccessDenied,
// others -> the errno value.
int IoResultFromErrno(int err);
// The result code of the file call that just failed; an input/output error when the system
// named no reason.
int LastIoResult();
// As IoResultFromErrno, but ENOENT is IoPathNotFound when a directory of `path` is missing.
int IoResultForPath(int err, std::string_view path);

// A result code followed by the system's own words for it, as messages show it:
// "2: No such file or directory".
std::string IoResultText(int code);

// Opens `name`, resolved as above, as raw bytes; `file` is null unless the result is IoSuccess.
// A directory is refused with IoAccessDenied, as it would be on a write.
int OpenForReading(std::string_view name, std::FILE*& file);

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
// An open file that is closed when it goes out of scope.
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace foundation
