#include "foundation/FileNames.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TemporaryDirectory.h"

namespace foundation {
namespace {

namespace fs = std::filesystem;
using test_support::TemporaryDirectory;

// A small tree of the kind DOS-era data arrives in.
class FileNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_.Write("Data/Stars.DAT", {'s', 't', 'a', 'r', 's'});
        dir_.Write("Data/Sub Dir/Field1.txt", {'f'});
        dir_.Write("Twins/TWIN.txt", {'A'});
        dir_.Write("Twins/twin.txt", {'a'});
        dir_.Write("Accents/\xC3\xA9toile.txt", {'e'});  // "é" in UTF-8: not an ASCII letter
    }

    // The tree's root with a name inside it written with backslashes.
    std::string Dos(const std::string& name) const { return root() + "\\" + name; }
    std::string Unix(const std::string& name) const { return root() + "/" + name; }
    std::string root() const { return dir_.Path().string(); }

    TemporaryDirectory dir_;
};

TEST_F(FileNamesTest, ResolvesCaseAndSeparators) {
    struct Case {
        std::string name;
        std::string expected;
        const char* why;
    };
    const std::vector<Case> cases = {
        {Unix("Data/Stars.DAT"), Unix("Data/Stars.DAT"), "exact name returned as is"},
        {Unix("DATA/stars.dat"), Unix("Data/Stars.DAT"), "every component found in any case"},
        {Dos("data\\STARS.dat"), Unix("Data/Stars.DAT"), "backslashes are separators"},
        {Dos("DATA\\sub dir\\FIELD1.TXT"), Unix("Data/Sub Dir/Field1.txt"), "nested, with a space"},
        {Unix("Twins/Twin.TXT"), Unix("Twins/TWIN.txt"), "first of the sorted matches"},
        {Unix("DATA/Missing.txt"), Unix("Data/Missing.txt"), "found directory kept, missing file as given"},
        {Dos("Nowhere\\STARS.dat"), Unix("Nowhere/STARS.dat"), "nothing matched: slash-converted name"},
        {Unix("Accents/\xC3\x89TOILE.txt"), Unix("Accents/\xC3\x89TOILE.txt"), "only ASCII letters fold"},
        {"", "", "empty name"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        EXPECT_EQ(ResolveFileName(c.name), c.expected) << c.why << "; name " << c.name;
    }
}

TEST_F(FileNamesTest, RelativeNamesStayRelativeToTheCurrentDirectory) {
    const fs::path before = fs::current_path();
    fs::current_path(dir_.Path());
    const std::string resolved = ResolveFileName("data\\STARS.DAT");
    const std::string missing = ResolveFileName("DATA\\none.dat");
    fs::current_path(before);
    EXPECT_EQ(resolved, "Data/Stars.DAT");
    EXPECT_EQ(missing, "Data/none.dat");
}

TEST_F(FileNamesTest, OpenForReadingGivesResultCodes) {
    struct Case {
        std::string name;
        int expected;
        const char* why;
    };
    const std::vector<Case> cases = {
        {Dos("DATA\\stars.dat"), IoSuccess, "found through case and backslashes"},
        {Unix("Data/Absent.dat"), IoFileNotFound, "directory exists, file does not"},
        {Unix("data/ABSENT.dat"), IoFileNotFound, "directory found in another case"},
        {Unix("NoSuchDir/Stars.DAT"), IoPathNotFound, "directory missing"},
        {Unix("Data/Stars.DAT/x"), IoPathNotFound, "a file where a directory should be"},
        {Unix("Data"), IoAccessDenied, "a directory is not a file"},
        {"", IoNoName, "no name"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.why) + "; name " + c.name);
        std::FILE* raw = nullptr;
        const int result = OpenForReading(c.name, raw);
        const FileHandle file(raw);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(file != nullptr, c.expected == IoSuccess);
    }
}

TEST_F(FileNamesTest, OpenedFileReadsTheBytesInBinaryMode) {
    const std::vector<std::uint8_t> bytes = {'a', '\r', '\n', 0, 0x1A, 'z'};
    dir_.Write("Raw.bin", bytes);
    std::FILE* raw = nullptr;
    ASSERT_EQ(OpenForReading(Unix("RAW.BIN"), raw), IoSuccess);
    const FileHandle file(raw);
    std::vector<std::uint8_t> read(bytes.size() + 1);
    EXPECT_EQ(std::fread(read.data(), 1, read.size(), file.get()), bytes.size());
    read.resize(bytes.size());
    EXPECT_EQ(read, bytes);
}

TEST(FileNamesResultCodes, ErrnoValuesMapToTheProgramsCodes) {
    struct Case {
        int err;
        int expected;
        const char* name;
    };
    const std::vector<Case> cases = {
        {0, IoSuccess, "0"},
        {ENOENT, IoFileNotFound, "ENOENT"},
        {EACCES, IoAccessDenied, "EACCES"},
        {EPERM, IoAccessDenied, "EPERM"},
        {EISDIR, IoAccessDenied, "EISDIR"},
        {ENOTDIR, IoPathNotFound, "ENOTDIR"},
        {EMFILE, EMFILE, "EMFILE passes through"},
        {EIO, EIO, "EIO passes through"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) EXPECT_EQ(IoResultFromErrno(c.err), c.expected) << c.name;
}

TEST_F(FileNamesTest, MissingDirectoryOfThePathDecidesPathNotFound) {
    struct Case {
        int err;
        std::string path;
        int expected;
        const char* why;
    };
    const std::vector<Case> cases = {
        {ENOENT, Unix("Data/none.txt"), IoFileNotFound, "directory exists"},
        {ENOENT, "none-such-file.txt", IoFileNotFound, "bare name: the current directory"},
        {ENOENT, Unix("None/none.txt"), IoPathNotFound, "directory missing"},
        {ENOENT, Unix("Data/Stars.DAT/x"), IoPathNotFound, "a file where a directory should be"},
        {EACCES, Unix("None/none.txt"), IoAccessDenied, "only ENOENT looks at the path"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        EXPECT_EQ(IoResultForPath(c.err, c.path), c.expected) << c.why << "; path " << c.path;
    }
}

}  // namespace
}  // namespace foundation
