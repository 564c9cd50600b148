/*
 * Checks how the program settles on the directory it works in, from the command line, the room
 * configuration, the current directory and the user's data directory. The parsing tests hand plain
 * values to the parsers and compare the fields that come back. The choice tests share a fixture
 * that lays out a small tree under a temporary directory and passes its paths in as arguments;
 * they judge the result by the returned Directory or Error and then by the files found on disk. A
 * second choice within one test sees what the first left behind, so the order of the steps there
 * matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/ExerciseDirectory.h"
#include "app/RoomConfiguration.h"
#include "app/StartArguments.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;
using app::ChooseExerciseDirectory;

// A file that cannot be opened yields an empty string rather than a failure, so a missing copy
// shows up as a mismatch against the expected letter.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// One command line, without the program's own name, and what parsing it must give. Error says
// whether a message is expected, not what it says.
struct ArgumentCase {
    std::vector<std::string> Arguments;
    std::optional<std::string> Directory;
    bool Help, Version, Error;
};

// The directory may follow as a separate argument or after an equals sign, and an empty value is
// an error in both forms. A bare word such as "lab" is not taken as a directory.
TEST(StartArguments, TakesOnlyTheExerciseDirectoryHelpAndVersion) {
    const ArgumentCase cases[] = {
        {{}, std::nullopt, false, false, false},
        {{"--exercise", "/srv/lab"}, "/srv/lab", false, false, false},
        {{"--exercise=/srv/lab"}, "/srv/lab", false, false, false},
        {{"--help"}, std::nullopt, true, false, false},
        {{"--version"}, std::nullopt, false, true, false},
        {{"--exercise"}, std::nullopt, false, false, true},
        {{"--exercise", ""}, std::nullopt, false, false, true},
        {{"lab"}, std::nullopt, false, false, true},
        {{"--exercise="}, std::nullopt, false, false, true},
    };
    for (const ArgumentCase& c : cases) {
        const app::StartArguments got = app::ParseStartArguments(c.Arguments);
        // The label for failures is the first argument, and front() may not be called on an empty
        // vector. Three cases share the label "--exercise", so the expected values tell them
        // apart.
        const std::string line = c.Arguments.empty() ? "(none)" : c.Arguments.front();
        EXPECT_EQ(got.ExerciseDirectory, c.Directory) << line;
        EXPECT_EQ(got.ShowHelp, c.Help) << line;
        EXPECT_EQ(got.ShowVersion, c.Version) << line;
        EXPECT_EQ(!got.Error.empty(), c.Error) << line;
    }
}

// An absolute data home wins; an unset or relative one falls back to .local/share below the home
// directory. With neither, the result is an empty path, which ChooseExerciseDirectory turns into
// an error naming XDG_DATA_HOME.
TEST(ExerciseDirectory, UserDirectoryFollowsTheXdgRules) {
    EXPECT_EQ(app::UserExerciseDirectory("/x/data", "/home/s"), fs::path("/x/data/orve-spectra/exercise"));
    EXPECT_EQ(app::UserExerciseDirectory(nullptr, "/home/s"), fs::path("/home/s/.local/share/orve-spectra/exercise"));
    EXPECT_EQ(app::UserExerciseDirectory("relative", "/home/s"), fs::path("/home/s/.local/share/orve-spectra/exercise"));
    EXPECT_TRUE(app::UserExerciseDirectory(nullptr, nullptr).empty());
}

// The members are initialised in the order they are declared, so temp has to stay first: the three
// paths are built from it. The user directory is named but not created, which lets tests tell
// whether a choice made it.
class ExerciseDirectoryChoice : public ::testing::Test {
protected:
    test_support::TemporaryDirectory temp;
    fs::path bundled = temp.Path() / "share";
    fs::path current = temp.Path() / "cwd";
    fs::path user = temp.Path() / "xdg" / "orve-spectra" / "exercise";

    // Each file holds a single letter of its own, so the content of a copy shows which source it
    // came from. The current directory starts out empty and therefore holds no exercise.
    void SetUp() override {
        temp.Write("share/SpecFils.dat", {'A'});
        temp.Write("share/JSpec.spi", {'B'});
        fs::create_directories(current);
    }
};

TEST_F(ExerciseDirectoryChoice, CurrentDirectoryWithAnExerciseIsUsedAsItIs) {
    temp.Write("cwd/specopts.INI", {'O'});  // any case, as DOS data comes
    const auto choice = ChooseExerciseDirectory(std::nullopt, current, bundled, user);
    EXPECT_EQ(choice.Error, "");
    EXPECT_EQ(choice.Directory, current);
    // Nothing is added to a directory that already holds an exercise, even though the bundled data
    // has files it lacks.
    EXPECT_FALSE(fs::exists(current / "JSpec.spi"));
    EXPECT_FALSE(fs::exists(user));
}

TEST_F(ExerciseDirectoryChoice, ElsewhereTheUserDirectoryIsFilledOnceAndNeverOverwritten) {
    auto choice = ChooseExerciseDirectory(std::nullopt, current, bundled, user);
    ASSERT_EQ(choice.Error, "");
    EXPECT_EQ(choice.Directory, user);
    EXPECT_EQ(Read(user / "SpecFils.dat"), "A");
    EXPECT_EQ(Read(user / "JSpec.spi"), "B");

    // The second choice meets one changed file and one missing file. SpecFils.dat must stay "Mine"
    // instead of going back to "A", while JSpec.spi is copied again as "B": filling works file by
    // file and skips names already there.
    temp.Write("xdg/orve-spectra/exercise/SpecFils.dat", {'M', 'i', 'n', 'e'});
    fs::remove(user / "JSpec.spi");
    choice = ChooseExerciseDirectory(std::nullopt, current, bundled, user);
    ASSERT_EQ(choice.Error, "");
    EXPECT_EQ(Read(user / "SpecFils.dat"), "Mine");
    EXPECT_EQ(Read(user / "JSpec.spi"), "B");
}

// Folders in the bundled data, wherever the listing puts them among the files, are passed over.
TEST_F(ExerciseDirectoryChoice, FillingPassesOverFoldersAndCopiesEveryFile) {
    const std::vector<std::string> files = {"Atlas2.lst", "B0V.SPC", "Classify.lst", "M39.STR", "SpecHlp.lst"};
    const std::vector<std::string> folders = {"aaa", "Cfolder", "zzz"};
    // Each folder gets a file inside, so it really exists in the bundled data. A copy loop that
    // stopped or failed at the first folder would lose the files listed after it.
    for (const std::string& name : folders) temp.Write("share/" + name + "/inside", {'F'});
    for (const std::string& name : files) temp.Write("share/" + name, {'D'});
    const auto choice = ChooseExerciseDirectory(std::nullopt, current, bundled, user);
    ASSERT_EQ(choice.Error, "");
    ASSERT_FALSE(files.empty());
    for (const std::string& name : files) EXPECT_EQ(Read(user / name), "D") << name;
    EXPECT_EQ(Read(user / "JSpec.spi"), "B");
    for (const std::string& name : folders) EXPECT_FALSE(fs::exists(user / name)) << name;
}

TEST_F(ExerciseDirectoryChoice, WithoutBundledDataTheCurrentDirectoryIsUsed) {
    const auto choice = ChooseExerciseDirectory(std::nullopt, current, temp.Path() / "none", user);
    EXPECT_EQ(choice.Error, "");
    EXPECT_EQ(choice.Directory, current);
}

TEST_F(ExerciseDirectoryChoice, AskedDirectoryIsMadeAndFilledUnlessItHoldsAnExercise) {
    // Neither "room" nor "lab1" exists yet, so the missing parent has to be made as well.
    const fs::path fresh = temp.Path() / "room" / "lab1";
    auto choice = ChooseExerciseDirectory(fresh.string(), current, bundled, user);
    ASSERT_EQ(choice.Error, "");
    EXPECT_EQ(choice.Directory, fresh);
    EXPECT_EQ(Read(fresh / "JSpec.spi"), "B");

    const fs::path prepared = temp.Path() / "prepared";
    // One exercise file is enough for an asked directory to be left alone: JSpec.spi stays absent.
    // The user directory differs, since it is topped up with missing files at each choice.
    temp.Write("prepared/SpecFils.dat", {'P'});
    choice = ChooseExerciseDirectory(prepared.string(), current, bundled, user);
    ASSERT_EQ(choice.Error, "");
    EXPECT_FALSE(fs::exists(prepared / "JSpec.spi"));
}

TEST_F(ExerciseDirectoryChoice, DirectoriesThatCannotBeMadeOrUsedAreNamedInTheError) {
    // No directory can be made below a regular file, whatever rights the test runs with, so this
    // failure does not depend on permissions.
    temp.Write("afile", {'x'});
    auto choice = ChooseExerciseDirectory((temp.Path() / "afile" / "lab").string(), current, bundled, user);
    EXPECT_NE(choice.Error.find("afile/lab"), std::string::npos) << choice.Error;

    // The empty path is what UserExerciseDirectory returns when it has neither a data home nor a
    // home directory.
    choice = ChooseExerciseDirectory(std::nullopt, current, bundled, fs::path());
    EXPECT_NE(choice.Error.find("XDG_DATA_HOME"), std::string::npos) << choice.Error;

    // A regular file is not "missing": the error says what it is.
    choice = ChooseExerciseDirectory((temp.Path() / "afile").string(), current, bundled, user);
    EXPECT_EQ(choice.Error, "The exercise directory " + (temp.Path() / "afile").string() + " is a file, not a directory.");
}

// The room's shared directory for everyone; a template that fills each user's own directory,
// the instructor's options file and fields with it; --exercise and a directory holding an
// exercise still come first.
TEST_F(ExerciseDirectoryChoice, TheRoomConfigurationPointsEveryStartAtTheRoomsExercise) {
    temp.Write("room/SpecFils.dat", {'R'});
    temp.Write("template/Specopts.ini", {'I'});
    temp.Write("template/SpecFils.dat", {'T'});
    app::RoomConfiguration shared;
    shared.Directory = temp.Path() / "room";
    app::RoomConfiguration prepared;
    prepared.Template = temp.Path() / "template";
    prepared.TemplateSource = "/etc/xdg/orve-spectra/orve-spectra.conf";

    auto choice = ChooseExerciseDirectory(std::nullopt, current, bundled, user, shared);
    ASSERT_EQ(choice.Error, "");
    EXPECT_EQ(choice.Directory, temp.Path() / "room");
    EXPECT_FALSE(fs::exists(temp.Path() / "room" / "JSpec.spi")) << "a prepared room is used as it is";
    EXPECT_FALSE(fs::exists(user));

    // The room is still configured here, and the asked directory does not exist before the call.
    choice = ChooseExerciseDirectory((temp.Path() / "mine").string(), current, bundled, user, shared);
    EXPECT_EQ(choice.Directory, temp.Path() / "mine") << "--exercise overrides the room";

    // The user directory does not exist until this call. SpecFils.dat is in both sources, and
    // reading T instead of A shows that the template wins; JSpec.spi is in the bundled data alone.
    choice = ChooseExerciseDirectory(std::nullopt, current, bundled, user, prepared);
    ASSERT_EQ(choice.Error, "");
    EXPECT_EQ(choice.Directory, user);
    EXPECT_EQ(Read(user / "Specopts.ini"), "I") << "the instructor's options, password and all";
    EXPECT_EQ(Read(user / "SpecFils.dat"), "T") << "the template's files before the bundled ones";
    EXPECT_EQ(Read(user / "JSpec.spi"), "B") << "the bundled data fills what the template leaves out";

    // This step comes last because it makes the current directory hold an exercise, which would
    // then win over the room and the template in the choices above.
    temp.Write("cwd/SpecFils.dat", {'C'});
    choice = ChooseExerciseDirectory(std::nullopt, current, bundled, user, shared);
    EXPECT_EQ(choice.Directory, current) << "a directory holding an exercise is used where it is started";
}

TEST_F(ExerciseDirectoryChoice, ATemplateWithoutOptionsOrARelativePathIsRefused) {
    temp.Write("template/SpecFils.dat", {'T'});
    app::RoomConfiguration room;
    room.Template = temp.Path() / "template";
    room.TemplateSource = "/etc/xdg/orve-spectra/orve-spectra.conf";
    auto choice = ChooseExerciseDirectory(std::nullopt, current, bundled, user, room);
    EXPECT_EQ(choice.Error, "The exercise template " + room.Template.string() +
                                " named in /etc/xdg/orve-spectra/orve-spectra.conf holds no options file Specopts.ini; "
                                "the instructor prepares it first.");
    EXPECT_FALSE(fs::exists(user / "Specopts.ini")) << "no copy starts with the default password";

    // The template still lacks its options file, yet the message that comes back is the
    // configuration's own, unchanged: an error found while reading the configuration is reported
    // first.
    room.Error = "The room configuration x gives Directory=lab: the path must be absolute.";
    choice = ChooseExerciseDirectory(std::nullopt, current, bundled, user, room);
    EXPECT_EQ(choice.Error, room.Error);
}

// The files are found as the desktop's base directory rules say: the first of XDG_CONFIG_DIRS
// is the most important, the user's own file more important still, key by key.
TEST(RoomConfiguration, SystemFilesAreOverriddenInTheirOrderAndByTheUsersOwn) {
    test_support::TemporaryDirectory temp;
    // Writes one configuration file below the given directory and returns its path. The stream is
    // a temporary that closes at the end of its statement, so the text is on disk before anything
    // reads it.
    const auto conf = [&](const std::string& dir, const std::string& text) {
        const fs::path file = temp.Path() / dir / app::RoomConfigurationName;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    };
    const std::string site = conf("site", "[Exercise]\nDirectory = /srv/site\nTemplate=/srv/template\n");
    // The comment line and the CR LF line ends must not disturb the reading, just as the blanks
    // around the equals sign in the site file must not.
    conf("vendor", "# the vendor's\n[Exercise]\r\nDirectory=/srv/vendor\r\n");
    // The relative entry in the middle must be passed over without an error and without hiding the
    // entries after it.
    const std::string dirs = (temp.Path() / "site").string() + ":relative:" + (temp.Path() / "vendor").string();

    app::RoomConfiguration room = app::ReadRoomConfiguration(dirs.c_str(), nullptr, "/nonexistent");
    EXPECT_EQ(room.Directory, fs::path("/srv/site"));
    EXPECT_EQ(room.DirectorySource, site);
    EXPECT_EQ(room.Template, fs::path("/srv/template"));
    EXPECT_EQ(room.Error, "");

    // Without a configuration home, the user's file is looked for in .config below the home
    // directory. The key under [Other] does not count, and the empty Directory clears the site's
    // value while Template, not mentioned here, stays.
    conf("home/.config", "[Other]\nDirectory=/nope\n[Exercise]\nDirectory=\n");
    room = app::ReadRoomConfiguration(dirs.c_str(), nullptr, (temp.Path() / "home").string().c_str());
    EXPECT_TRUE(room.Directory.empty()) << "the user's own file takes the shared directory back";
    EXPECT_EQ(room.Template, fs::path("/srv/template"));

    conf("xdghome", "[Exercise]\nDirectory=lab\n");
    room = app::ReadRoomConfiguration(dirs.c_str(), (temp.Path() / "xdghome").string().c_str(), "/nonexistent");
    EXPECT_NE(room.Error.find("Directory=lab: the path must be absolute"), std::string::npos) << room.Error;

    room = app::ReadRoomConfiguration("", nullptr, nullptr);
    // The machine running the test may or may not have such a file, so both outcomes pass; rfind
    // with position 0 tests whether the path starts with /etc/xdg/.
    EXPECT_EQ(room.DirectorySource.rfind("/etc/xdg/", 0) == 0 || room.DirectorySource.empty(), true)
        << "without XDG_CONFIG_DIRS the system-wide file is /etc/xdg's";
}

}  // namespace
