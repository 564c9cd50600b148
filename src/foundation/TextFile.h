#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "foundation/FileNames.h"
#include "foundation/FixedText.h"

namespace foundation {

// Reads a single-byte text file line by line. CR LF and LF ends are both accepted; the line break
// is never part of the line.
class TextReader {
public:
    // A result code: IoSuccess, IoNoName for an empty name, or why it failed.
    int Open(std::string_view name);
    bool IsOpen() const { return file_ != nullptr; }
    // False at the end of the file (or when a read fails: see Failed). The line keeps its first
    // `length` characters; the rest is read past and never held, however long the line.
    bool ReadLine(std::string& line, std::size_t length = MaxTextLength);
    bool AtEnd();
    bool Failed() const { return failed_; }
    // Starts again at the first line.
    void Rewind();
    void Close() { file_.reset(); }
    const std::string& Path() const { return path_; }

private:
    FileHandle file_;
    std::string path_;
    bool failed_ = false;
};

// Writes text lines ending in CR LF.
class TextWriter {
public:
    // Creates the file anew, or empties it.
    int Create(std::string_view name);
    // Appends to an existing file; IoFileNotFound when there is none.
    int Append(std::string_view name);
    bool IsOpen() const { return file_ != nullptr; }
    // False when the write failed.
    bool WriteLine(std::string_view line);
    // False when the last buffered writes failed.
    bool Close();
    const std::string& Path() const { return path_; }

private:
    int OpenMode(std::string_view name, const char* mode);

    FileHandle file_;
    std::string path_;
};

// Replaces a file's whole contents through a temporary file beside it and a rename, so that a
// crash never leaves a half-written file. Returns a result code.
int ReplaceFileContents(std::string_view name, std::string_view bytes);

}  // namespace foundation
