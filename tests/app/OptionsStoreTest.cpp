/*
 * Checks that the options record survives being created, saved, reloaded and interrupted, and that
 * unusable files are handled by asking or by ending the program. The tests compare the raw bytes
 * on disk with what ExerciseOptions serializes, so they follow the record's layout without
 * spelling it out. A scripted host stands in for the user: answers are queued before the call that
 * shows a message box, and the end of the program arrives as a ProgramExit exception carrying the
 * exit code.
 */
#include "app/OptionsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/RepeatedKills.h"
#include "support/TemporaryDirectory.h"
#include "platform/Host.h"
#include "platform/MessageBox.h"
#include "platform/scripted/ScriptedHost.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* Version = "0.87";
constexpr const char* OptionsFile = "Specopts.ini";
constexpr const char* BackupFile = "Specopts.bak";

// A missing file reads as an empty vector, which equals no full options record.
Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes AsBytes(const OptionsBytes& bytes) { return Bytes(bytes.begin(), bytes.end()); }

// The expected content of a fresh options file, built anew on each call with the same version and
// password that CreateOptionsStore is expected to use.
OptionsBytes DefaultBytes() {
    ExerciseOptions options;
    options.SetDefaults(Version, DefaultPassword());
    return options.Serialize();
}

// The options file is opened by its bare name, so each test runs inside a directory of its own.
class OptionsStoreTest : public ::testing::Test {
protected:
    // The old directory is noted before the change. TearDown goes back to it while directory_
    // still exists, since the members are destroyed only after TearDown has run.
    void SetUp() override {
        saved_ = fs::current_path();
        fs::current_path(directory_.Path());
    }
    void TearDown() override { fs::current_path(saved_); }

    void WriteOptionsFile(const Bytes& bytes) { directory_.Write(OptionsFile, bytes); }

    test_support::TemporaryDirectory directory_;
    platform::scripted::ScriptedHost host_;  // an unexpected message box fails the test

private:
    fs::path saved_;
};

struct NameCase {
    std::string FileName;
    std::string ExpectedFileName;
    std::string ExpectedBackup;
};

// Names are limited to 12 characters. "ABCDEFGHIJ" with ".bak" makes 14 and loses its last two;
// "ABCDEFGHIJK.ini" has 15 and is already cut to "ABCDEFGHIJK." before the backup name is formed
// from it.
TEST(OptionsStoreNamesTest, BackupNameReplacesEverythingFromTheFirstDot) {
    const std::vector<NameCase> cases = {
        {"Specopts.ini", "Specopts.ini", "Specopts.bak"},
        {"Specopts", "Specopts", "Specopts.bak"},
        {"a.b.c", "a.b.c", "a.bak"},
        {"ABCDEFGHIJ", "ABCDEFGHIJ", "ABCDEFGHIJ.b"},           // cut to 12 after ".bak"
        {"ABCDEFGHIJK.ini", "ABCDEFGHIJK.", "ABCDEFGHIJK."},   // the file name is cut first
    };
    ASSERT_FALSE(cases.empty());
    for (const NameCase& c : cases) {
        SCOPED_TRACE("file name \"" + c.FileName + "\"");
        const OptionsStore store("0.87", c.FileName);
        EXPECT_EQ(store.FileName(), c.ExpectedFileName);
        EXPECT_EQ(store.BackupFileName(), c.ExpectedBackup);
    }
    // The version has the same limit: the 16 characters given are cut to the first 12.
    EXPECT_EQ(OptionsStore("Version 12345678", "x").ExpectedVersion(), "Version 1234");
}

// Load by itself neither asks nor creates anything; writing the defaults for a missing file is
// left to CreateOptionsStore.
TEST_F(OptionsStoreTest, MissingFileLoadsNothingSilently) {
    OptionsStore store(Version, OptionsFile);
    EXPECT_FALSE(store.Load());
    EXPECT_TRUE(host_.Messages().empty());
    EXPECT_FALSE(fs::exists(OptionsFile));
}

TEST_F(OptionsStoreTest, FirstCreateWritesDefaultsAndSecondReadsThemBack) {
    auto first = CreateOptionsStore(Version, OptionsFile);
    EXPECT_EQ(ReadAll(OptionsFile), AsBytes(DefaultBytes()));
    EXPECT_FALSE(fs::exists(BackupFile)) << "there was nothing to keep";
    EXPECT_EQ(first->Options().EffectiveBaseMagnitude, 9.0f);

    first->Options().TableNumber = "7";
    first->Save();
    const auto second = CreateOptionsStore(Version, OptionsFile);
    EXPECT_EQ(second->Options().TableNumber, "7") << "read back, not set to defaults";
    // The password is kept as a code and a length, and decoding needs both, so this checks that
    // the pair came through the file together.
    EXPECT_EQ(DecodePassword(second->Options().PasswordCode, second->Options().PasswordLength), DefaultPassword());
    EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(OptionsStoreTest, SavingKeepsThePreviousFileAsBackup) {
    auto store = CreateOptionsStore(Version, OptionsFile);
    // The bytes have to be taken before the next save, which turns this file into the backup.
    const Bytes first = ReadAll(OptionsFile);

    store->Options().DataDirectory = "data/";
    store->Save();
    const Bytes second = ReadAll(OptionsFile);
    EXPECT_EQ(ReadAll(BackupFile), first);
    EXPECT_EQ(second, AsBytes(store->Options().Serialize()));

    store->Options().DataDirectory = "other/";
    store->Save();
    // One earlier generation is kept: after the second save the backup holds the "data/" record,
    // and the defaults written at creation are gone.
    EXPECT_EQ(ReadAll(BackupFile), second) << "the older backup is replaced";
    EXPECT_EQ(ReadAll(OptionsFile).size(), OptionsFileSize);
}

TEST_F(OptionsStoreTest, WorkingBaseMagnitudeStartsAgainAfterALoad) {
    auto store = CreateOptionsStore(Version, OptionsFile);
    store->Options().BaseMagnitude = 10.0f;
    store->Options().EffectiveBaseMagnitude = 15.0f;  // the 4 m telescope was in use
    store->Save();

    // A separate store shares no memory with the first, so the 10 can only come from the file.
    // Load derives the working value from BaseMagnitude, and the 15 set above does not come back.
    OptionsStore next(Version, OptionsFile);
    ASSERT_TRUE(next.Load());
    EXPECT_EQ(next.Options().EffectiveBaseMagnitude, 10.0f);
}

TEST_F(OptionsStoreTest, KillDuringASaveLeavesBothFilesWhole) {
    auto store = CreateOptionsStore(Version, OptionsFile);
    std::vector<Bytes> records;
    // The two records the save loop will write are worked out beforehand, as the only contents
    // allowed besides the defaults.
    for (const char* table : {"1", "2"}) {
        store->Options().TableNumber = table;
        records.push_back(AsBytes(store->Options().Serialize()));
    }
    // This save makes sure both files exist before the first kill: the options file then holds
    // table "2" and the backup holds the defaults, which is why isRecord accepts those too.
    store->Save();
    const auto isRecord = [&](const Bytes& bytes) {
        return std::ranges::find(records, bytes) != records.end() || bytes == AsBytes(DefaultBytes());
    };
    test_support::KillDuringSaves(
        100,
        [&](long round) {
            // Alternating the table number makes successive records differ, so each save really
            // changes the file.
            store->Options().TableNumber = round % 2 == 0 ? "1" : "2";
            store->Save();
        },
        [&](int) {
            // A missing, empty or half-written file matches none of the allowed records, so this
            // rejects them all.
            EXPECT_TRUE(isRecord(ReadAll(OptionsFile))) << ReadAll(OptionsFile).size() << " bytes in the options file";
            EXPECT_TRUE(isRecord(ReadAll(BackupFile))) << ReadAll(BackupFile).size() << " bytes in the backup";
        });
}

struct ObsoleteCase {
    const char* What;
    Bytes Contents;
};

std::vector<ObsoleteCase> ObsoleteFiles() {
    // The record starts with the version text, so changing its bytes 2 and 3 turns "0.87" into
    // "0.50". The length stays right, which leaves the version as the sole reason for refusal.
    OptionsBytes otherVersion = DefaultBytes();
    otherVersion[2] = '5';
    otherVersion[3] = '0';  // "0.50", in a layout that would fit
    return {
        {"another version", AsBytes(otherVersion)},
        {"shorter than the version", Bytes{'0', '.', '8', '7', 0}},
        {"empty", Bytes{}},
    };
}

TEST_F(OptionsStoreTest, ObsoleteFileDeletedOnYesAndDefaultsSaved) {
    const std::vector<ObsoleteCase> cases = ObsoleteFiles();
    ASSERT_FALSE(cases.empty());
    for (const ObsoleteCase& c : cases) {
        SCOPED_TRACE(c.What);
        // A backup from elsewhere would spoil the check at the end of the round; removing a file
        // that is not there is no error.
        fs::remove(BackupFile);
        WriteOptionsFile(c.Contents);
        host_.AnswerMessage("Version Error", platform::IdYes);
        // The host keeps its messages from round to round, so the count before the call shows that
        // exactly one was added.
        const std::size_t shown = host_.Messages().size();

        const auto store = CreateOptionsStore(Version, OptionsFile);
        ASSERT_EQ(host_.Messages().size(), shown + 1);
        const platform::scripted::ShownMessage& message = host_.Messages().back();
        EXPECT_EQ(message.Text, "Current File Specopts.ini is Obsolete.  \n\rDelete File and Continue?");
        EXPECT_EQ(message.Style, unsigned{platform::MbYesNo | platform::MbIconExclamation});
        EXPECT_EQ(ReadAll(OptionsFile), AsBytes(DefaultBytes()));
        EXPECT_FALSE(fs::exists(BackupFile)) << "the obsolete file was deleted, not kept";
    }
}

// Answering No ends the program with code 0, as a normal exit and not as an error. FAIL returns
// from the test without throwing, so the catch below cannot swallow it.
TEST_F(OptionsStoreTest, ObsoleteFileEndsTheProgramOnNo) {
    const Bytes contents = ObsoleteFiles().front().Contents;
    WriteOptionsFile(contents);
    host_.AnswerMessage("Version Error", platform::IdNo);
    try {
        CreateOptionsStore(Version, OptionsFile);
        FAIL() << "the program did not end";
    } catch (const platform::scripted::ProgramExit& exit) {
        EXPECT_EQ(exit.Code, 0);
    }
    EXPECT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(ReadAll(OptionsFile), contents) << "the file is left as it was";
}

TEST_F(OptionsStoreTest, TruncatedFileEndsWithTheIoErrorReport) {
    const OptionsBytes full = DefaultBytes();
    // The first 400 bytes still carry the right version, so no question about an obsolete file is
    // asked; the record then ends too early, which counts as an input error.
    const Bytes truncated(full.begin(), full.begin() + 400);
    WriteOptionsFile(truncated);
    host_.AnswerMessage("Run-time Error", platform::IdOk);
    try {
        CreateOptionsStore(Version, OptionsFile);
        FAIL() << "the program did not end";
    } catch (const platform::scripted::ProgramExit& exit) {
        EXPECT_EQ(exit.Code, platform::IoErrorExitCode);
    }
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_NE(host_.Messages()[0].Text.find(OptionsFile), std::string::npos) << host_.Messages()[0].Text;
    EXPECT_EQ(ReadAll(OptionsFile), truncated);
}

TEST_F(OptionsStoreTest, FailedWriteEndsWithTheIoErrorReport) {
    // The directory does not exist, so the file cannot be written. The name has 11 characters and
    // so stays whole under the limit of 12, which lets the report be searched for it.
    OptionsStore store(Version, "nodir/a.ini");
    // A store built directly has not been through CreateOptionsStore, so the defaults are set by
    // hand before saving.
    store.Options().SetDefaults(Version, DefaultPassword());
    host_.AnswerMessage("Run-time Error", platform::IdOk);
    try {
        store.Save();
        FAIL() << "the program did not end";
    } catch (const platform::scripted::ProgramExit& exit) {
        EXPECT_EQ(exit.Code, platform::IoErrorExitCode);
    }
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_NE(host_.Messages()[0].Text.find("nodir/a.ini"), std::string::npos) << host_.Messages()[0].Text;
}

}  // namespace
}  // namespace app
