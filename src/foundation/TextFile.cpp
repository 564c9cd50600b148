#include "foundation/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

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
           std::fputs("\r\n", file_.get()) >= 0;
}

bool TextWriter::Close() {
    if (!file_) return true;
    const bool ok = std::fflush(file_.get()) == 0 && std::ferror(file_.get()) == 0;
    file_.reset();
    return ok;
}

int ReplaceFileContents(std::string_view name, std::string_view bytes) {
    if (name.empty()) return IoNoName;
    const std::string target = ResolveFileName(name);
    const std::string temporary = target + ".tmp~";
    errno = 0;
    FileHandle file(std::fopen(temporary.c_str(), "wb"));
    if (!file) return IoResultForPath(errno, temporary);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
                         std::fflush(file.get()) == 0;
    const int writeError = written ? IoSuccess : LastIoResult();
    file.reset();
    std::error_code ec;
    if (!written) {
        std::filesystem::remove(temporary, ec);
        return writeError;
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return IoResultFromErrno(ec.value());
    }
    return IoSuccess;
}

}  // namespace foundation
