/*
 * Runs the options store on real files in a temporary directory, with a scripted host that answers
 * the message boxes and turns the program's end into an exception. Loading, creating and saving
 * are followed through a missing, whole, obsolete, damaged or linked file, and the bytes left on
 * disk are compared with a serialized record. A box must have its answer scripted before the call
 * that shows it. The host keeps its messages for the whole test, so loops note the count first and
 * look at what was added.
 */
#include "options/OptionsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>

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

// A file that is missing or cannot be opened gives an empty result, the same as an empty file.
// Comparisons with a whole record therefore fail for a missing file too.
Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes AsBytes(const OptionsBytes& bytes) { return Bytes(bytes.begin(), bytes.end()); }

// The expected content of a file just created: the defaults under the tests' version and the
// default password. Tests also cut or alter these bytes to make damaged and obsolete files.
OptionsBytes DefaultBytes() {
    ExerciseOptions options;
    options.SetDefaults(Version, DefaultPassword());
    return options.Serialize();
}

// The options file is opened by its bare name, so each test runs inside a directory of its own.
class OptionsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The working directory belongs to the whole process, so the old one is kept and put back
        // for the tests that follow.
        saved_ = fs::current_path();
        fs::current_path(directory_.Path());
    }
    // Runs before the members are destroyed, so the process has left the temporary directory by
    // the time directory_ goes.
    void TearDown() override { fs::current_path(saved_); }

    // Writes through the temporary directory and not through the store, so a test can put down
    // content that the store would not write itself.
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

TEST(OptionsStoreNamesTest, BackupNameReplacesEverythingFromTheFirstDot) {
    // Both names are cut to 12 characters. "ABCDEFGHIJ" with ".bak" has 14, so two are lost and
    // ".b" remains. A name with several dots keeps what stands before the first: "a.b.c" gives
    // "a.bak".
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
    // The expected version is cut to 12 characters too, as many as the file's version field holds;
    // a longer one could not equal the version read back.
    EXPECT_EQ(OptionsStore("Version 12345678", "x").ExpectedVersion(), "Version 1234");
}

TEST_F(OptionsStoreTest, MissingFileLoadsNothingSilently) {
    OptionsStore store(Version, OptionsFile);
    // False means that there is nothing to load. Load itself neither reports this nor creates the
    // file; the defaults are written by CreateOptionsStore.
    EXPECT_FALSE(store.Load());
    EXPECT_TRUE(host_.Messages().empty());
    EXPECT_FALSE(fs::exists(OptionsFile));
}

TEST_F(OptionsStoreTest, FirstCreateWritesDefaultsAndSecondReadsThemBack) {
    auto first = CreateOptionsStore(Version, OptionsFile);
    EXPECT_EQ(ReadAll(OptionsFile), AsBytes(DefaultBytes()));
    EXPECT_FALSE(fs::exists(BackupFile)) << "there was nothing to keep";
    EXPECT_EQ(first->Options().EffectiveBaseMagnitude, 9.0f);

    // The default table number is empty, so a "7" in the second store can come from nowhere but
    // the file.
    first->Options().TableNumber = "7";
    first->Save();
    const auto second = CreateOptionsStore(Version, OptionsFile);
    EXPECT_EQ(second->Options().TableNumber, "7") << "read back, not set to defaults";
    EXPECT_EQ(DecodePassword(second->Options().PasswordCode, second->Options().PasswordLength), DefaultPassword());
    EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(OptionsStoreTest, SavingKeepsThePreviousFileAsBackup) {
    auto store = CreateOptionsStore(Version, OptionsFile);
    // The content before each save is read now, because the save replaces it and the backup is
    // then compared with it.
    const Bytes first = ReadAll(OptionsFile);

    store->Options().DataDirectory = "data/";
    store->Save();
    const Bytes second = ReadAll(OptionsFile);
    EXPECT_EQ(ReadAll(BackupFile), first);
    EXPECT_EQ(second, AsBytes(store->Options().Serialize()));

    // The second save shows that an existing backup does not stop the new one: the backup now
    // holds "data/" and no longer the defaults.
    store->Options().DataDirectory = "other/";
    store->Save();
    EXPECT_EQ(ReadAll(BackupFile), second) << "the older backup is replaced";
    EXPECT_EQ(ReadAll(OptionsFile).size(), OptionsFileSize);
}

TEST_F(OptionsStoreTest, WorkingBaseMagnitudeStartsAgainAfterALoad) {
    auto store = CreateOptionsStore(Version, OptionsFile);
    store->Options().BaseMagnitude = 10.0f;
    store->Options().EffectiveBaseMagnitude = 15.0f;  // the 4 m telescope was in use
    store->Save();

    // A fresh store, so that the 15.0 still held by the first one cannot pass for a loaded value.
    OptionsStore next(Version, OptionsFile);
    ASSERT_TRUE(next.Load());
    EXPECT_EQ(next.Options().EffectiveBaseMagnitude, 10.0f);
}

TEST_F(OptionsStoreTest, KillDuringASaveLeavesBothFilesWhole) {
    auto store = CreateOptionsStore(Version, OptionsFile);
    std::vector<Bytes> records;
    // Serializes both records the rounds will write, so that a file found after a kill can be
    // compared byte for byte. The loop ends with table "2" set, which is what the save below
    // writes.
    for (const char* table : {"1", "2"}) {
        store->Options().TableNumber = table;
        records.push_back(AsBytes(store->Options().Serialize()));
    }
    // Makes sure that a backup exists before the first kill. It holds the defaults written on
    // creation, which is why isRecord accepts those as well.
    store->Save();
    // A cut, mixed or missing file equals none of the three accepted records; a missing one reads
    // as empty bytes.
    const auto isRecord = [&](const Bytes& bytes) {
        return std::ranges::find(records, bytes) != records.end() || bytes == AsBytes(DefaultBytes());
    };
    test_support::KillDuringSaves(
        100,
        [&](long round) {
            // Alternates the content by round, so that a save normally replaces a record with a
            // different one and a mixture of old and new bytes would be noticed.
            store->Options().TableNumber = round % 2 == 0 ? "1" : "2";
            store->Save();
        },
        [&](int) {
            // Which of the records is found does not matter, as the kill may come before or after
            // the new file takes its place. What counts is that the file is a whole one.
            EXPECT_TRUE(isRecord(ReadAll(OptionsFile))) << ReadAll(OptionsFile).size() << " bytes in the options file";
            EXPECT_TRUE(isRecord(ReadAll(BackupFile))) << ReadAll(BackupFile).size() << " bytes in the backup";
        });
}

using NamedFields = std::vector<std::pair<std::string, std::string>>;

// Every stored field of a record by name, as text (singles as their bits), in file order.
NamedFields StoredFields(const ExerciseOptions& o) {
    // Compares singles by their bits, since std::to_string on a float prints six decimals and
    // would hide small differences.
    const auto single = [](float value) { return std::to_string(std::bit_cast<std::uint32_t>(value)); };
    // Leaves out EffectiveBaseMagnitude, which is not stored. A new stored field has to be added
    // here and in EveryFieldChanged; the tests compare two results of this function, so they
    // cannot notice a field missing from it.
    NamedFields fields = {
        {"Version", o.Version},
        {"DataDirectory", o.DataDirectory},
        {"LogoBitmap256", o.LogoBitmap256},
        {"LogoBitmap16", o.LogoBitmap16},
        {"TitleBitmap256", o.TitleBitmap256},
        {"TitleBitmap16", o.TitleBitmap16},
        {"StarFieldsList", o.StarFieldsList},
        {"HelpFile", o.HelpFile},
        {"MainHelpList", o.MainHelpList},
        {"UserHelpFile", o.UserHelpFile},
        {"ReminderFile", o.ReminderFile},
        {"SpreadsheetProgram", o.SpreadsheetProgram},
        {"LogFile", o.LogFile},
    };
    // One entry for each word, so that a failure names the word that went wrong.
    for (std::size_t i = 0; i < o.PasswordCode.size(); ++i) {
        fields.emplace_back("PasswordCode word " + std::to_string(i + 1), std::to_string(o.PasswordCode[i]));
    }
    const NamedFields middle = {
        {"PasswordLength", std::to_string(o.PasswordLength)},
        {"TableNumber", o.TableNumber},
        {"UtOffsetHours", std::to_string(o.UtOffsetHours)},
        {"BaseMagnitude", single(o.BaseMagnitude)},
        {"LoginRequired", std::to_string(o.LoginRequired)},
        {"SmallHelpFont", std::to_string(o.SmallHelpFont)},
        {"RestrictTelescopeAccess", std::to_string(o.RestrictTelescopeAccess)},
    };
    fields.insert(fields.end(), middle.begin(), middle.end());
    // The telescope's number goes into the name, so that the same field of two telescopes can be
    // told apart in a failure.
    for (std::size_t t = 0; t < o.Telescopes.size(); ++t) {
        const TelescopeParams& p = o.Telescopes[t];
        const std::string name = "telescope " + std::to_string(t) + " ";
        const NamedFields telescope = {
            {name + "Site", p.Site},
            {name + "Name", p.Name},
            {name + "Availability", single(p.Availability)},
            {name + "MinAlloc", std::to_string(p.MinAlloc)},
            {name + "MaxAlloc", std::to_string(p.MaxAlloc)},
            {name + "ReapplyWaitMin", std::to_string(p.ReapplyWaitMin)},
            {name + "FinderFactor", single(p.FinderFactor)},
            {name + "ScopeFactor", single(p.ScopeFactor)},
        };
        fields.insert(fields.end(), telescope.begin(), telescope.end());
    }
    const NamedFields last = {
        {"SpectraIndexList", o.SpectraIndexList},
        {"AtlasFilesList", o.AtlasFilesList},
        {"SpectralLineList", o.SpectralLineList},
        {"UnknownsList", o.UnknownsList},
        {"ClassifyHelpList", o.ClassifyHelpList},
        {"TimerWaitMs", std::to_string(o.TimerWaitMs)},
        {"SkyMagnitude", single(o.SkyMagnitude)},
        {"WavelengthStart", single(o.WavelengthStart)},
        {"WavelengthEnd", single(o.WavelengthEnd)},
        {"BasePhotonCount", std::to_string(o.BasePhotonCount)},
        {"DifferenceOption", std::to_string(o.DifferenceOption)},
        {"LineTableOption", std::to_string(o.LineTableOption)},
        {"RestrictFileAccess", std::to_string(o.RestrictFileAccess)},
        {"ShowMagnitudes", std::to_string(o.ShowMagnitudes)},
    };
    fields.insert(fields.end(), last.begin(), last.end());
    return fields;
}

// Twelve characters, the longest version the 13-byte field can hold with its NUL.
constexpr const char* OtherVersion = "V23456789012";

// The version is a parameter because a store refuses a file of another version; a record to be
// loaded must carry the version of the store that reads it.
ExerciseOptions DefaultRecord(const std::string& version) {
    ExerciseOptions options;
    options.SetDefaults(version, DefaultPassword());
    return options;
}

// Every stored field away from its default, the texts at their full length.
ExerciseOptions EveryFieldChanged() {
    ExerciseOptions o = DefaultRecord(OtherVersion);
    // Fills the 80 characters of the field, the last of them a backslash, so losing the final
    // character would show.
    o.DataDirectory = std::string(79, 'd') + "\\";
    o.LogoBitmap256 = "LOGO2560.BMP";
    o.LogoBitmap16 = "LOGO0016.BMP";
    o.TitleBitmap256 = "TITL2560.BMP";
    o.TitleBitmap16 = "TITL0016.BMP";
    o.StarFieldsList = "FIELDS00.DAT";
    o.HelpFile = "HELPFILE.HLP";
    o.MainHelpList = "MAINHELP.LST";
    o.UserHelpFile = "USERHELP.HLP";
    o.ReminderFile = "";
    o.SpreadsheetProgram = std::string(80, 's');
    o.LogFile = std::string(80, 'l');
    // At four characters to a code word, sixteen characters fill four words, so no word is left at
    // the zero of an unused one.
    const EncodedPassword password = EncodePassword("Sixteen chars!!!");
    o.PasswordCode = password.Code;
    o.PasswordLength = password.Length;
    o.TableNumber = "12B4";
    o.UtOffsetHours = -12;
    o.BaseMagnitude = 11.25f;
    o.LoginRequired = false;
    o.SmallHelpFont = false;
    o.RestrictTelescopeAccess = false;
    // Values depend on t, so exchanged telescopes would be noticed. The first gets availability
    // 0.125 and 100 to 200 readings, the third 0.375 and 102 to 202. The fractions used are exact
    // in binary.
    for (std::size_t t = 0; t < o.Telescopes.size(); ++t) {
        TelescopeParams& p = o.Telescopes[t];
        p.Site = std::string(35, static_cast<char>('a' + t));
        p.Name = std::string(38, static_cast<char>('A' + t));
        p.Availability = 0.125f * static_cast<float>(t + 1);
        p.MinAlloc = static_cast<std::uint8_t>(100 + t);
        p.MaxAlloc = static_cast<std::uint8_t>(200 + t);
        p.ReapplyWaitMin = static_cast<std::uint8_t>(30 + t);
        p.FinderFactor = -1.5f - static_cast<float>(t);
        p.ScopeFactor = 7.75f + static_cast<float>(t);
    }
    o.SpectraIndexList = "INDEX000.SPI";
    o.AtlasFilesList = "ATLASES0.LST";
    o.SpectralLineList = "LINES000.LNL";
    o.UnknownsList = "UNKNOWNS.LST";
    o.ClassifyHelpList = "CLASHELP.LST";
    o.TimerWaitMs = -300;
    o.SkyMagnitude = 21.5f;
    o.WavelengthStart = 3500.5f;
    o.WavelengthEnd = 6562.8f;
    o.BasePhotonCount = 32767;
    // The four switches are on by default, so off is the changed value.
    o.DifferenceOption = false;
    o.LineTableOption = false;
    o.RestrictFileAccess = false;
    o.ShowMagnitudes = false;
    return o;
}

TEST_F(OptionsStoreTest, EveryFieldComesBackFromTheFile) {
    // Takes the defaults under the other version string, so that the Version field differs from
    // the changed record as well.
    const NamedFields defaults = StoredFields(DefaultRecord(Version));
    const NamedFields changed = StoredFields(EveryFieldChanged());
    // Guards the loop below, which uses one index for both lists.
    ASSERT_EQ(changed.size(), defaults.size());
    for (std::size_t i = 0; i < changed.size(); ++i) {
        // Tests the helper and not the store: a field still at its default could be skipped by a
        // load and yet seem to have been read.
        EXPECT_NE(changed[i].second, defaults[i].second) << changed[i].first << " still has its default";
    }

    // The defaults too: a load that stopped short of the last switches would read them as off.
    const std::vector<std::pair<const char*, ExerciseOptions>> records = {
        {"every field changed", EveryFieldChanged()},
        {"the defaults", DefaultRecord(OtherVersion)},
    };
    for (const auto& [what, record] : records) {
        SCOPED_TRACE(what);
        OptionsStore store(OtherVersion, OptionsFile);
        store.Options() = record;
        store.Save();
        // A second store does the reading, so the fields compared come from the file and not from
        // the memory of the store that saved them.
        OptionsStore next(OtherVersion, OptionsFile);
        ASSERT_TRUE(next.Load());
        const NamedFields written = StoredFields(record);
        const NamedFields read = StoredFields(next.Options());
        ASSERT_EQ(read.size(), written.size());
        for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i], written[i]);
        // Not among the stored fields, so it is checked on its own: after a load it equals the
        // record's base magnitude.
        EXPECT_EQ(next.Options().EffectiveBaseMagnitude, record.BaseMagnitude);
    }
}

TEST_F(OptionsStoreTest, TheFileIsThereAtEveryMomentOfASave) {
    auto store = CreateOptionsStore(Version, OptionsFile);
    store->Save();  // from here on there is a backup as well
    constexpr int saves = 60;
    std::atomic<bool> saving{true};
    // While this thread runs it is the sole user of the store; the main thread looks at nothing
    // but the files and the atomic flag.
    std::thread saver([&] {
        for (int i = 0; i < saves; ++i) {
            store->Options().TableNumber = std::to_string(i);
            store->Save();
        }
        saving = false;
    });
    long looks = 0;
    long missing = 0;
    long cut = 0;
    long backupMissing = 0;
    while (saving) {
        // With an error code the file calls report a missing file instead of throwing. An
        // exception here would leave the thread unjoined and end the whole test program.
        std::error_code error;
        const auto size = fs::file_size(OptionsFile, error);
        if (error) {
            ++missing;
        } else if (size != OptionsFileSize) {
            // The file is there but is not 758 bytes long, as it would be if a save wrote into it
            // in place.
            ++cut;
        }
        if (!fs::exists(BackupFile, error)) ++backupMissing;
        ++looks;
    }
    // Must come before the assertion below, which returns on failure: destroying a thread that has
    // not been joined terminates the process.
    saver.join();
    // Asks for more than 60 looks, so the zero counts rest on more than one look per save on
    // average.
    ASSERT_GT(looks, saves) << "the saves were not watched";
    EXPECT_EQ(missing, 0) << "the options file was missing " << missing << " times in " << looks << " looks";
    EXPECT_EQ(cut, 0) << "the options file was cut short " << cut << " times in " << looks << " looks";
    EXPECT_EQ(backupMissing, 0) << "the backup was missing " << backupMissing << " times in " << looks << " looks";
}

struct ObsoleteCase {
    const char* What;
    Bytes Contents;
};

// These count as obsolete, not damaged: the version read is another one, or the file is too short
// to hold the 13 bytes of a version. The first entry is also used alone by the test of the answer
// No, so it should stay a file of full length.
std::vector<ObsoleteCase> ObsoleteFiles() {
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
        // Clears what an earlier round may have left, so that the check for a backup at the end
        // speaks for this round alone.
        fs::remove(BackupFile);
        WriteOptionsFile(c.Contents);
        host_.AnswerMessage("Version Error", platform::IdYes);
        // The host goes on collecting through the loop, so the new message is found by comparing
        // with this count.
        const std::size_t shown = host_.Messages().size();

        const auto store = CreateOptionsStore(Version, OptionsFile);
        ASSERT_EQ(host_.Messages().size(), shown + 1);
        const platform::scripted::ShownMessage& message = host_.Messages().back();
        // The text is compared whole, including the two spaces and the order of \n before \r.
        EXPECT_EQ(message.Text, "Current File Specopts.ini is Obsolete.  \n\rDelete File and Continue?");
        EXPECT_EQ(message.Style, unsigned{platform::MbYesNo | platform::MbIconExclamation});
        EXPECT_EQ(ReadAll(OptionsFile), AsBytes(DefaultBytes()));
        EXPECT_FALSE(fs::exists(BackupFile)) << "the obsolete file was deleted, not kept";
    }
}

TEST_F(OptionsStoreTest, ObsoleteFileEndsTheProgramOnNo) {
    // Kept for the comparison at the end: after No the file must be the same byte for byte, with
    // no defaults written over it.
    const Bytes contents = ObsoleteFiles().front().Contents;
    WriteOptionsFile(contents);
    host_.AnswerMessage("Version Error", platform::IdNo);
    try {
        CreateOptionsStore(Version, OptionsFile);
        // Reached if the call returns normally. The scripted host ends the program by throwing
        // ProgramExit, which the catch below takes as the expected way out.
        FAIL() << "the program did not end";
    } catch (const platform::scripted::ProgramExit& exit) {
        EXPECT_EQ(exit.Code, platform::ExitFileError);
    }
    EXPECT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(ReadAll(OptionsFile), contents) << "the file is left as it was";
}

// In a room's shared directory the students may add to the log, but the instructor's options and
// their backup keep the rights of the umask: no student changes them.
TEST_F(OptionsStoreTest, OptionsInASharedDirectoryAreNotTheGroupsToWrite) {
    // Replaces the directory's rights, giving the group full access and the sticky bit, so that
    // the file's own rights are what is tested.
    fs::permissions(".", fs::perms::owner_all | fs::perms::group_all | fs::perms::sticky_bit);
    // 022 takes the write right from the group and from others. The mask holds for the whole
    // process, so the old one is put back before the checks.
    const mode_t previousMask = ::umask(022);
    OptionsStore store(Version, OptionsFile);
    store.Options().SetDefaults(Version, DefaultPassword());
    // Two saves are needed: the first creates the options file, and the second turns it into the
    // backup, so both files exist for the loop.
    store.Save();
    store.Save();
    ::umask(previousMask);
    for (const char* name : {OptionsFile, BackupFile}) {
        EXPECT_EQ(fs::status(name).permissions() & fs::perms::group_write, fs::perms::none) << name;
    }
}

// A link in the options file's place that leads nowhere, or round in a loop, is told before the
// defaults take its place; a plain missing file is a first start and says nothing.
TEST_F(OptionsStoreTest, ABrokenLinkIsToldBeforeTheDefaultsReplaceIt) {
    struct Case {
        const char* what;
        const char* target;
        std::string reason;
    };
    // The first link points into a directory that does not exist; the second points at its own
    // name. The reasons are Linux's error numbers and texts, 2 for ENOENT and 40 for ELOOP.
    const std::vector<Case> cases = {
        {"a link to nothing", "gone/Specopts.ini", "2: No such file or directory"},
        {"a link to itself", OptionsFile, "40: Too many levels of symbolic links"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the link or file of that name and not what a link points to; create_symlink
        // would fail if the name were still taken.
        fs::remove(OptionsFile);
        fs::create_symlink(c.target, OptionsFile);
        const std::size_t before = host_.Messages().size();
        host_.AnswerMessage("Options File", platform::IdOk);
        const auto store = CreateOptionsStore(Version, OptionsFile);
        ASSERT_EQ(host_.Messages().size(), before + 1);
        EXPECT_EQ(host_.Messages()[before].Text,
                  "The options file Specopts.ini is a link to " + std::string(c.target) +
                      " that cannot be opened:\r\nIOResult = " + c.reason +
                      "\r\n\r\nThe program starts with the default options and saves them as Specopts.ini in "
                      "place of the link.");
        // The saved file must take the link's place and not be written through it, so the name is
        // a plain file afterwards.
        EXPECT_FALSE(fs::is_symlink(OptionsFile));
        EXPECT_EQ(ReadAll(OptionsFile), AsBytes(DefaultBytes()));
    }
    // The contrast to the links: the name is simply absent, and the same call adds no message.
    fs::remove(OptionsFile);
    const std::size_t before = host_.Messages().size();
    CreateOptionsStore(Version, OptionsFile);
    EXPECT_EQ(host_.Messages().size(), before) << "a missing file says nothing";
}

// A damaged options file beside a whole backup: the offer names the damaged file and the backup,
// Yes starts from the backup, No ends the program as a damaged file always did.
TEST_F(OptionsStoreTest, DamagedFileOffersAWholeBackup) {
    OptionsBytes full = DefaultBytes();
    // 100 bytes hold the whole version, so the file counts as one of this version, but it ends
    // inside the field that starts at 94. That makes it damaged and not obsolete.
    const Bytes truncated(full.begin(), full.begin() + 100);
    ExerciseOptions instructor;
    instructor.SetDefaults(Version, "Room42");
    // Unlike the default 9.0, so that the 11.5 found after Yes shows that the backup was loaded
    // and not the defaults.
    instructor.BaseMagnitude = 11.5f;
    const Bytes backup = AsBytes(instructor.Serialize());
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        WriteOptionsFile(truncated);
        directory_.Write(BackupFile, backup);
        // The Yes round comes first and leaves this file behind; it has to go before the No round
        // checks that none is made.
        fs::remove("Specopts.damaged");
        const std::size_t before = host_.Messages().size();
        host_.AnswerMessage("Options File Damaged", yes ? platform::IdYes : platform::IdNo);
        // After No a second box follows, the run-time error, and it needs an answer of its own.
        if (!yes) host_.AnswerMessage("Run-time Error", platform::IdOk);
        OptionsStore store(Version, OptionsFile);
        try {
            EXPECT_TRUE(store.Load());
            // Reached if Load returns, which must happen in the Yes round alone; the catch makes
            // the opposite check.
            EXPECT_TRUE(yes) << "the program went on after No";
        } catch (const platform::scripted::ProgramExit& exit) {
            EXPECT_FALSE(yes) << "the program ended after Yes";
            EXPECT_EQ(exit.Code, platform::ExitFileError);
        }
        // More than before, and not exactly one more, because the No round shows two boxes. The
        // offer is the first of them, at the old count.
        ASSERT_GT(host_.Messages().size(), before);
        const std::string& offer = host_.Messages()[before].Text;
        EXPECT_NE(offer.find("Specopts.ini is damaged (IOResult = 100: Read past end of file)"), std::string::npos)
            << offer;
        EXPECT_NE(offer.find("Specopts.bak is whole"), std::string::npos) << offer;
        EXPECT_NE(offer.find("kept as Specopts.damaged"), std::string::npos) << offer;
        if (yes) {
            EXPECT_EQ(store.Options().BaseMagnitude, 11.5f);
            // The backup is copied and not moved: after Yes both names hold the same bytes.
            EXPECT_EQ(ReadAll(OptionsFile), backup) << "the backup became the options file";
            EXPECT_EQ(ReadAll("Specopts.damaged"), truncated) << "the damaged file is kept";
            EXPECT_EQ(ReadAll(BackupFile), backup);
        } else {
            EXPECT_EQ(ReadAll(OptionsFile), truncated) << "nothing changed on No";
            EXPECT_FALSE(fs::exists("Specopts.damaged"));
        }
        // Shows that the boxes scripted for this round really appeared, among them the run-time
        // error after No, which is not looked at otherwise.
        EXPECT_TRUE(host_.AllScriptsUsed()) << host_.UnusedScripts();
    }
}

// Without a whole backup of this version the program ends, naming both files and what to do.
TEST_F(OptionsStoreTest, DamagedFileWithoutAUsableBackupEndsTheProgram) {
    const OptionsBytes full = DefaultBytes();
    // The cut at 400 falls between two fields, just after the base magnitude, so the file is short
    // although no field is broken in the middle.
    const Bytes truncated(full.begin(), full.begin() + 400);
    ExerciseOptions older;
    // This backup is complete and readable; its version alone makes it unusable.
    older.SetDefaults("0.50", DefaultPassword());
    struct Case {
        const char* what;
        std::optional<Bytes> backup;
        const char* reason;
    };
    // 757 bytes are one short of the full 758, so the backup lacks just its last switch. Even so
    // it is refused, with the same reading error as the damaged file itself.
    const std::vector<Case> cases = {
        {"no backup", std::nullopt, "(IOResult = 2: No such file or directory)"},
        {"backup cut short", Bytes(full.begin(), full.begin() + 757), "(IOResult = 100: Read past end of file)"},
        {"backup of another version", AsBytes(older.Serialize()), "(it is of version 0.50)"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteOptionsFile(truncated);
        // Removed first and written again if the case has one, so the case without a backup does
        // not depend on its place in the list.
        fs::remove(BackupFile);
        if (c.backup) directory_.Write(BackupFile, *c.backup);
        const std::size_t before = host_.Messages().size();
        // Answered with OK and not Yes or No: without a usable backup there is nothing to choose,
        // and the program ends after this one box.
        host_.AnswerMessage("Options File Damaged", platform::IdOk);
        try {
            // Goes through creation and not just Load, to show that the defaults are not saved
            // over the damaged file.
            CreateOptionsStore(Version, OptionsFile);
            // Records the failure without leaving the test, so the remaining checks and cases
            // still run.
            ADD_FAILURE() << "the program did not end";
        } catch (const platform::scripted::ProgramExit& exit) {
            EXPECT_EQ(exit.Code, platform::ExitFileError);
        }
        ASSERT_EQ(host_.Messages().size(), before + 1);
        const std::string& text = host_.Messages()[before].Text;
        EXPECT_NE(text.find("Specopts.ini is damaged (IOResult = 100"), std::string::npos) << text;
        EXPECT_NE(text.find("Specopts.bak cannot be used either " + std::string(c.reason)), std::string::npos) << text;
        EXPECT_NE(text.find("Delete Specopts.ini to start with the default options"), std::string::npos) << text;
        // The damaged file stays in its place and no copy is set aside, since that is done when a
        // backup replaces it.
        EXPECT_EQ(ReadAll(OptionsFile), truncated);
        EXPECT_FALSE(fs::exists("Specopts.damaged"));
    }
}

TEST_F(OptionsStoreTest, FailedWriteEndsWithTheIoErrorReport) {
    // The name has 11 characters, so the cut to 12 leaves it whole. Its directory does not exist
    // in the fresh temporary one, and the save cannot create the file.
    OptionsStore store(Version, "nodir/a.ini");
    store.Options().SetDefaults(Version, DefaultPassword());
    host_.AnswerMessage("Run-time Error", platform::IdOk);
    try {
        store.Save();
        FAIL() << "the program did not end";
    } catch (const platform::scripted::ProgramExit& exit) {
        // A failed write ends with the I/O error's exit code, where the tests of a refused or
        // damaged options file expect ExitFileError.
        EXPECT_EQ(exit.Code, platform::IoErrorExitCode);
    }
    ASSERT_EQ(host_.Messages().size(), 1u);
    // The report must name the file, so that the user can tell which write failed.
    EXPECT_NE(host_.Messages()[0].Text.find("nodir/a.ini"), std::string::npos) << host_.Messages()[0].Text;
}

}  // namespace
}  // namespace app
