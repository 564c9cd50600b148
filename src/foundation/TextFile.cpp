#include "foundation/TextFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace foundation {

int TextReader::Open(std::string_view name) {
    Close();
    failed_ = false;
    path_ = ResolveFileName(name);
    std::FILE* raw = nullptr;
    const int result = OpenForReading(name, raw);
    file_.reset(raw);
    return result;
}

bool TextReader::ReadLine(std::string& line, std::size_t length) {
    line.clear();
    if (!file_) return false;
    int c = std::fgetc(file_.get());
    if (c == EOF) {
        failed_ = std::ferror(file_.get()) != 0;
        return false;
    }
    // One more than kept, so that a CR just past the cut is still seen as the line end.
    const std::size_t held = length == std::string::npos ? length : length + 1;
    while (c != EOF && c != '\n') {
        if (line.size() < held) line.push_back(static_cast<char>(c));
        c = std::fgetc(file_.get());
    }
    if (c == EOF && std::ferror(file_.get()) != 0) {
        failed_ = true;
        return false;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > length) line.resize(length);
    return true;
}

bool TextReader::AtEnd() {
    if (!file_) return true;
    const int c = std::fgetc(file_.get());
    if (c == EOF) return true;
    std::ungetc(c, file_.get());
    return false;
}

void TextReader::Rewind() {
    if (file_) std::rewind(file_.get());
}

int TextWriter::OpenMode(std::string_view name, const char* mode) {
    file_.reset();
    if (name.empty()) return IoNoName;
    path_ = ResolveFileName(name);
    errno = 0;
    file_.reset(std::fopen(path_.c_str(), mode));
    return file_ ? IoSuccess : IoResultForPath(errno, path_);
}

int TextWriter::Create(std::string_view name) { return OpenMode(name, "wb"); }

int TextWriter::Append(std::string_view name) {
    if (name.empty()) return IoNoName;
    std::error_code ec;
    if (!std::filesystem::exists(ResolveFileName(name), ec)) return IoFileNotFound;
    return OpenMode(name, "ab");
}

bool TextWriter::WriteLine(std::string_view line) {
    if (!file_) return false;
    return std::fwrite(line.data(), 1, line.size(), file_.get()) == line.size() &&
           std::fwrite(LineEnd.data(), 1, LineEnd.size(), file_.get()) == LineEnd.size();
}

bool TextWriter::Close() {
    if (!file_) return true;
    const bool ok = std::fflush(file_.get()) == 0 && std::ferror(file_.get()) == 0;
    file_.reset();
    return ok;
}

namespace {

// A file descriptor that is closed when it goes out of scope, unless it was closed already.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    // False when the close reported a failed write.
    bool Close() {
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Sixteen random hexadecimal digits: names that nobody can guess and plant a link at in advance,
// and that two programs sharing a directory do not both choose.
std::string RandomHex() {
    static std::random_device random;
    static constexpr std::string_view Digits = "0123456789abcdef";
    std::string hex;
    for (int part = 0; part < 2; ++part) {
        for (std::uint32_t bits = random(), digit = 0; digit < 8; ++digit, bits >>= 4) hex.push_back(Digits[bits & 15]);
    }
    return hex;
}

// The exclusive creation settles what the random name leaves open.
std::string TemporaryNameFor(const std::string& target) { return target + "." + RandomHex() + ".tmp~"; }

// The file whose contents become the target's: O_EXCL fails on any existing name, a link included.
int CreateTemporary(const std::string& target, std::string& temporary, int& fd) {
    constexpr int Attempts = 16;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        temporary = TemporaryNameFor(target);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return IoSuccess;
        if (errno != EEXIST) return IoResultForPath(errno, temporary);
    }
    return IoResultFromErrno(EEXIST);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// An existing target must be one a rewrite could open: not a directory, and writable.
int TargetResult(const std::string& target, struct stat& existing, bool& exists) {
    exists = ::stat(target.c_str(), &existing) == 0;
    if (!exists) return IoSuccess;
    if (S_ISDIR(existing.st_mode)) return IoAccessDenied;
    return ::access(target.c_str(), W_OK) == 0 ? IoSuccess : IoResultFromErrno(errno);
}

// In a directory its group may write (a room's shared exercise directory), a new file is the
// group's to write as well, whatever the creator's umask: otherwise the first program to make the
// log, say, shuts every other account out of it.
bool ShareWithGroupWhereDirectoryIs(int fd, const std::string& path) {
    std::filesystem::path directory = std::filesystem::path(path).parent_path();
    if (directory.empty()) directory = std::filesystem::path(".");
    struct stat dir {};
    struct stat file {};
    if (::stat(directory.c_str(), &dir) != 0 || (dir.st_mode & S_IWGRP) == 0) return true;
    if (::fstat(fd, &file) != 0) return false;
    const mode_t shared = (file.st_mode & 07777) | S_IRGRP | S_IWGRP;
    return shared == (file.st_mode & 07777) || ::fchmod(fd, shared) == 0;
}

// So that the rename itself is on the disk; a file system that cannot flush a directory
// still renamed the file.
void FlushDirectoryOf(const std::string& path) {
    std::filesystem::path directory = std::filesystem::path(path).parent_path();
    if (directory.empty()) directory = std::filesystem::path(".");
    const Descriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.IsOpen()) ::fsync(dir.Get());
}

}  // namespace

namespace {

// Writes `bytes` to a new temporary file beside the target and puts it in the target's place:
// renamed over it, or, where the target must not exist yet, linked to its name (which fails on
// any existing file, one made a moment ago by another program included).
SaveResult SaveWhole(std::string_view name, std::string_view bytes, bool replace, GroupWrite groupWrite) {
    if (name.empty()) return {IoNoName, false};
    const std::string target = ResolveFileName(name);
    struct stat existing {};
    bool exists = false;
    if (const int refused = TargetResult(target, existing, exists); refused != IoSuccess) return {refused, false};
    if (exists && !replace) return {IoFileExists, false};

    std::string temporary;
    int fd = -1;
    if (const int created = CreateTemporary(target, temporary, fd); created != IoSuccess) return {created, false};
    Descriptor file(fd);
    errno = 0;
    const bool permitted = exists ? ::fchmod(file.Get(), existing.st_mode & 07777) == 0
                                  : groupWrite == GroupWrite::AsUmask || ShareWithGroupWhereDirectoryIs(file.Get(), target);
    const bool written = permitted &&
                         WriteAll(file.Get(), bytes) && ::fsync(file.Get()) == 0 && file.Close();
    if (!written) {
        const int writeError = LastIoResult();
        ::unlink(temporary.c_str());
        return {writeError, true};
    }
    const bool placed = replace ? ::rename(temporary.c_str(), target.c_str()) == 0
                                : ::link(temporary.c_str(), target.c_str()) == 0;
    const int placeError = placed ? IoSuccess : (errno == EEXIST ? IoFileExists : IoResultFromErrno(errno));
    if (!placed || !replace) ::unlink(temporary.c_str());
    if (!placed) return {placeError, false};
    FlushDirectoryOf(target);
    return {};
}

}  // namespace

SaveResult ReplaceFileContents(std::string_view name, std::string_view bytes, GroupWrite groupWrite) {
    return SaveWhole(name, bytes, true, groupWrite);
}

SaveResult CreateFileContents(std::string_view name, std::string_view bytes) {
    return SaveWhole(name, bytes, false, GroupWrite::AsDirectory);
}

namespace {

// Opens `target` for appending, made when missing; -1 and errno set when it cannot be. Only a file
// made here gets the group's rights: one that exists keeps its own.
int OpenForAppend(const std::string& target) {
    const int made = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (made < 0) return errno == EEXIST ? ::open(target.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC) : -1;
    if (ShareWithGroupWhereDirectoryIs(made, target)) return made;
    const int err = errno;
    ::close(made);
    errno = err;
    return -1;
}

}  // namespace

SaveResult AppendFileContents(std::string_view name, std::string_view bytes) {
    if (name.empty()) return {IoNoName, false};
    const std::string target = ResolveFileName(name);
    Descriptor file(OpenForAppend(target));
    if (!file.IsOpen()) return {IoResultForPath(errno, target), false};
    // The lock keeps the bytes together where a network file system does not append atomically.
    ::flock(file.Get(), LOCK_EX);
    errno = 0;
    const bool written = WriteAll(file.Get(), bytes);
    const int writeError = written ? IoSuccess : LastIoResult();
    ::flock(file.Get(), LOCK_UN);
    if (!file.Close() && written) return {LastIoResult(), true};
    return {writeError, !written};
}

std::string UniqueFileName(std::string_view stem, std::string_view extension) {
    return std::string(stem) + "-" + RandomHex() + std::string(extension);
}

}  // namespace foundation
