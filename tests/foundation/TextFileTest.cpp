#include "foundation/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/RepeatedKills.h"
#include "support/TemporaryDirectory.h"

namespace foundation {
namespace {

namespace fs = std::filesystem;
using test_support::TemporaryDirectory;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::vector<std::string> Entries(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

TEST(ReplaceFileContentsTest, NewContentsReplaceTheOldWholeAndNothingElseIsLeft) {
    TemporaryDirectory dir;
    const fs::path target = dir.Path() / "Specopts.ini";
    const SaveResult first = ReplaceFileContents(target.string(), "first\r\n");
    EXPECT_TRUE(first.Saved());
    EXPECT_FALSE(first.WriteFailed);
    EXPECT_EQ(ReadAll(target), "first\r\n");

    WriteAll(target, std::string(50000, 'x'));
    EXPECT_TRUE(ReplaceFileContents(target.string(), "second").Saved());
    EXPECT_EQ(ReadAll(target), "second") << "nothing of the longer old contents is left";
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"Specopts.ini"}) << "no temporary file is left";

    EXPECT_TRUE(ReplaceFileContents(target.string(), "").Saved());
    EXPECT_EQ(fs::file_size(target), 0u) << "empty contents are a file of no bytes";
}

TEST(ReplaceFileContentsTest, NameIsResolvedWithoutRegardToCase) {
    TemporaryDirectory dir;
    WriteAll(dir.Path() / "JSMIT001.CSP", "old");
    EXPECT_TRUE(ReplaceFileContents((dir.Path() / "jsmit001.csp").string(), "new").Saved());
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"JSMIT001.CSP"});
    EXPECT_EQ(ReadAll(dir.Path() / "JSMIT001.CSP"), "new");
}

TEST(ReplaceFileContentsTest, LinksPlantedAtTemporaryNamesAreNeverWrittenThrough) {
    TemporaryDirectory dir;
    const fs::path victim = dir.Path() / "victim.txt";
    WriteAll(victim, "keep me");
    const fs::path target = dir.Path() / "USRLIST.TMP";
    fs::create_symlink(victim, dir.Path() / "USRLIST.TMP.tmp~");
    fs::create_symlink(dir.Path() / "missing.txt", dir.Path() / "USRLIST.TMP.tmp");

    EXPECT_TRUE(ReplaceFileContents(target.string(), "'A.CSP' 'A.CSP'\r\n").Saved());
    EXPECT_EQ(ReadAll(victim), "keep me");
    EXPECT_FALSE(fs::exists(dir.Path() / "missing.txt"));
    EXPECT_EQ(ReadAll(target), "'A.CSP' 'A.CSP'\r\n");
    EXPECT_FALSE(fs::is_symlink(target));
}

TEST(ReplaceFileContentsTest, ExistingTargetKeepsItsPermissions) {
    TemporaryDirectory dir;
    const fs::path target = dir.Path() / "JSmith.CTX";
    WriteAll(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(ReplaceFileContents(target.string(), "new").Saved());
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(ReplaceFileContentsTest, FileThatCannotBeMadeIsReportedAndLeavesEverythingAsItWas) {
    TemporaryDirectory dir;
    fs::create_directories(dir.Path() / "JSMIT001.CSP");
    struct Case {
        std::string Name;
        int Result;
        const char* Source;
    };
    const std::vector<Case> cases = {
        {"", IoNoName, "no name"},
        {(dir.Path() / "nowhere" / "A.CSP").string(), IoPathNotFound, "no such directory"},
        {(dir.Path() / "JSMIT001.CSP").string(), IoAccessDenied, "a directory of that name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Source);
        const SaveResult result = ReplaceFileContents(c.Name, "text");
        EXPECT_EQ(result.Result, c.Result);
        EXPECT_FALSE(result.WriteFailed) << "nothing was begun";
    }
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"JSMIT001.CSP"});
    EXPECT_TRUE(fs::is_empty(dir.Path() / "JSMIT001.CSP"));
}

TEST(ReplaceFileContentsTest, ReadOnlyTargetIsRefusedAsARewriteRefusesIt) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
    TemporaryDirectory dir;
    const fs::path target = dir.Path() / "JSMIT001.CSP";
    WriteAll(target, "old");
    fs::permissions(target, fs::perms::owner_read);
    const SaveResult result = ReplaceFileContents(target.string(), "new");
    EXPECT_EQ(result.Result, IoAccessDenied);
    EXPECT_FALSE(result.WriteFailed);
    EXPECT_EQ(ReadAll(target), "old");
}

TEST(ReplaceFileContentsTest, FailedWriteKeepsTheOldContentsAndLeavesNoTemporaryFile) {
    TemporaryDirectory dir;
    const fs::path target = dir.Path() / "Specopts.ini";
    WriteAll(target, "old");
    SaveResult result;
    {
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &small);
        result = ReplaceFileContents(target.string(), std::string(1000, 'n'));
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }
    EXPECT_TRUE(result.WriteFailed);
    EXPECT_FALSE(result.Saved());
    EXPECT_EQ(ReadAll(target), "old");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"Specopts.ini"});
}

TEST(ReplaceFileContentsTest, KillAtAnyMomentLeavesTheOldContentsOrTheNewWhole) {
    TemporaryDirectory dir;
    const fs::path target = dir.Path() / "JSMIT001.CSP";
    // Large enough that a kill often lands in the middle of a write.
    const std::vector<std::string> contents = {std::string(300000, 'a'), std::string(200000, 'b')};
    WriteAll(target, contents[0]);
    test_support::KillDuringSaves(
        100, [&](long round) { ReplaceFileContents(target.string(), contents[static_cast<std::size_t>(round % 2)]); },
        [&](int) {
            const std::string left = ReadAll(target);
            EXPECT_TRUE(left == contents[0] || left == contents[1]) << left.size() << " bytes left";
        });
}

TEST(CreateFileContentsTest, MakesOnlyNewFilesAndLeavesAnExistingOneAlone) {
    TemporaryDirectory dir;
    const fs::path target = dir.Path() / "JSMIT007.CSP";
    ASSERT_TRUE(CreateFileContents(target.string(), "first").Saved());
    EXPECT_EQ(ReadAll(target), "first");

    const SaveResult again = CreateFileContents(target.string(), "second");
    EXPECT_EQ(again.Result, IoFileExists);
    EXPECT_FALSE(again.WriteFailed);
    EXPECT_EQ(ReadAll(target), "first");

    // A link at the name counts as a file, even one pointing nowhere.
    fs::create_symlink(dir.Path() / "nowhere", dir.Path() / "planted");
    EXPECT_EQ(CreateFileContents((dir.Path() / "planted").string(), "x").Result, IoFileExists);
    EXPECT_FALSE(fs::exists(dir.Path() / "nowhere"));
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"JSMIT007.CSP", "planted"}));
}

TEST(AppendFileContentsTest, MakesTheFileThenAddsToItsEnd) {
    TemporaryDirectory dir;
    const fs::path log = dir.Path() / "ORVELog.log";
    ASSERT_TRUE(AppendFileContents(log.string(), "Login\r\n").Saved());
    ASSERT_TRUE(AppendFileContents(log.string(), "Logout\r\n").Saved());
    EXPECT_EQ(ReadAll(log), "Login\r\nLogout\r\n");
    EXPECT_EQ(AppendFileContents((dir.Path() / "missing" / "ORVELog.log").string(), "x").Result, IoPathNotFound);
    EXPECT_EQ(AppendFileContents("", "x").Result, IoNoName);
}

// A shared room's directory is its group's to write: every file the program makes there is too,
// whatever the umask of the account that made it; elsewhere, and for a file that exists, the
// rights stay as they are.
TEST(SharedDirectoryFilesTest, NewFilesInAGroupWritableDirectoryAreTheGroupsToWrite) {
    struct Case {
        const char* what;
        SaveResult (*save)(std::string_view, std::string_view);
    };
    const std::vector<Case> cases = {
        {"replaced", ReplaceFileContents},
        {"created", CreateFileContents},
        {"appended", AppendFileContents},
    };
    const mode_t previousMask = ::umask(022);
    int ran = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryDirectory dir;
        const fs::path shared = dir.Path() / "room";
        const fs::path own = dir.Path() / "own";
        fs::create_directory(shared);
        fs::create_directory(own);
        fs::permissions(shared, fs::perms::owner_all | fs::perms::group_all | fs::perms::sticky_bit);
        fs::permissions(own, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
        const fs::path existing = shared / "Kept.log";
        WriteAll(existing, "old\r\n");
        fs::permissions(existing, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

        ASSERT_TRUE(c.save((shared / "ORVELog.log").string(), "line\r\n").Saved());
        ASSERT_TRUE(c.save((own / "ORVELog.log").string(), "line\r\n").Saved());
        const fs::perms groupRw = fs::perms::group_read | fs::perms::group_write;
        EXPECT_EQ(fs::status(shared / "ORVELog.log").permissions() & groupRw, groupRw);
        EXPECT_EQ(fs::status(own / "ORVELog.log").permissions() & fs::perms::group_write, fs::perms::none)
            << "the umask holds outside a shared directory";
        if (c.save != CreateFileContents) {
            ASSERT_TRUE(c.save(existing.string(), "new\r\n").Saved());
            EXPECT_EQ(fs::status(existing).permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
                << "a file that exists keeps its rights";
        }
        ++ran;
    }
    ::umask(previousMask);
    EXPECT_EQ(ran, static_cast<int>(cases.size()));
}

TEST(UniqueFileNameTest, NamesDifferAndKeepStemAndExtension) {
    const std::string a = UniqueFileName("USRLIST", ".TMP");
    const std::string b = UniqueFileName("USRLIST", ".TMP");
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.starts_with("USRLIST-") && a.ends_with(".TMP") && a.size() == 8 + 16 + 4) << a;
}

}  // namespace
}  // namespace foundation
