#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "foundation/FileNames.h"
#include "foundation/FixedText.h"

namespace foundation {

// Every text file the program writes ends its lines so.
inline constexpr std::string_view LineEnd = "\r\n";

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

// What came of saving a file with ReplaceFileContents.
struct SaveResult {
    int Result = IoSuccess;    // IoSuccess, or the result code of the step that failed
    bool WriteFailed = false;  // the new file was begun but could not be written out in full

    bool Saved() const { return Result == IoSuccess; }
};

// The one way the program saves a file (options, readings, results, temporary lists): `bytes`
// become the whole contents of `name` (resolved as ResolveFileName does; text callers end each
// line with LineEnd themselves, and an append is the old contents followed by the new). The bytes
// go to a new temporary file of a unique name beside the target, created exclusively (a link
// planted there is never followed), flushed to the disk and then renamed over the target, so that
// at every moment, a kill -9 included, the target holds either its old contents or the new ones,
// whole. An existing target keeps its permissions; a link at the target's name is replaced, not
// written through.
//
// Failures leave the target as it was and no temporary file behind:
// - the file cannot be made at all (no name: IoNoName; a missing directory, no right to write
//   the directory or the existing target, a directory of that name; the renaming): Result is set,
//   WriteFailed false: the cases in which a rewrite fails at its open, reported by the caller as such;
// - writing or flushing failed (a full disk, for instance): Result is set and WriteFailed is true:
//   the write failure after a successful open that ends the program.
//
// A new file in a directory that its group may write (a room's shared directory) is made writable
// by the group as well, whatever the umask, so that the next account can add to it; with
// GroupWrite::AsUmask it keeps the umask's rights (the instructor's options, which students must
// not change).
enum class GroupWrite { AsDirectory, AsUmask };
SaveResult ReplaceFileContents(std::string_view name, std::string_view bytes, GroupWrite groupWrite);
inline SaveResult ReplaceFileContents(std::string_view name, std::string_view bytes) {
    return ReplaceFileContents(name, bytes, GroupWrite::AsDirectory);
}

// As ReplaceFileContents, for a file that must not exist yet: when `name` exists, or is made by
// another program while the bytes are written, nothing is saved and Result is IoFileExists.
SaveResult CreateFileContents(std::string_view name, std::string_view bytes);

// Adds `bytes` to the end of `name` (made when missing) in one write under an exclusive lock, so
// that programs appending to one file at once never mix their pieces. Result and WriteFailed as
// for ReplaceFileContents.
SaveResult AppendFileContents(std::string_view name, std::string_view bytes);

// `stem`-XXXXXXXXXXXXXXXX`extension` with random hexadecimal digits: a name of this program's own
// in a directory that other programs share.
std::string UniqueFileName(std::string_view stem, std::string_view extension);

}  // namespace foundation
