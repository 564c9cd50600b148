#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/ExerciseDirectory.h"
#include "app/StartArguments.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;
using app::ChooseExerciseDirectory;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct ArgumentCase {
    std::vector<std::string> Arguments;
    std::optional<std::string> Directory;
    bool Help, Version, Error;
};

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
        const std::string line = c.Arguments.empty() ? "(none)" : c.Arguments.front();
        EXPECT_EQ(got.ExerciseDirectory, c.Directory) << line;
        EXPECT_EQ(got.ShowHelp, c.Help) << line;
        EXPECT_EQ(got.ShowVersion, c.Version) << line;
        EXPECT_EQ(!got.Error.empty(), c.Error) << line;
    }
}

TEST(ExerciseDirectory, UserDirectoryFollowsTheXdgRules) {
    EXPECT_EQ(app::UserExerciseDirectory("/x/data", "/home/s"), fs::path("/x/data/orve-spectra/exercise"));
    EXPECT_EQ(app::UserExerciseDirectory(nullptr, "/home/s"), fs::path("/home/s/.local/share/orve-spectra/exercise"));
    EXPECT_EQ(app::UserExerciseDirectory("relative", "/home/s"), fs::path("/home/s/.local/share/orve-spectra/exercise"));
    EXPECT_TRUE(app::UserExerciseDirectory(nullptr, nullptr).empty());
}

class ExerciseDirectoryChoice : public ::testing::Test {
protected:
    test_support::TemporaryDirectory temp;
    fs::path bundled = temp.Path() / "share";
    fs::path current = temp.Path() / "cwd";
    fs::path user = temp.Path() / "xdg" / "orve-spectra" / "exercise";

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
    EXPECT_FALSE(fs::exists(current / "JSpec.spi"));
    EXPECT_FALSE(fs::exists(user));
}

TEST_F(ExerciseDirectoryChoice, ElsewhereTheUserDirectoryIsFilledOnceAndNeverOverwritten) {
    auto choice = ChooseExerciseDirectory(std::nullopt, current, bundled, user);
    ASSERT_EQ(choice.Error, "");
    EXPECT_EQ(choice.Directory, user);
    EXPECT_EQ(Read(user / "SpecFils.dat"), "A");
    EXPECT_EQ(Read(user / "JSpec.spi"), "B");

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
    const fs::path fresh = temp.Path() / "room" / "lab1";
    auto choice = ChooseExerciseDirectory(fresh.string(), current, bundled, user);
    ASSERT_EQ(choice.Error, "");
    EXPECT_EQ(choice.Directory, fresh);
    EXPECT_EQ(Read(fresh / "JSpec.spi"), "B");

    const fs::path prepared = temp.Path() / "prepared";
    temp.Write("prepared/SpecFils.dat", {'P'});
    choice = ChooseExerciseDirectory(prepared.string(), current, bundled, user);
    ASSERT_EQ(choice.Error, "");
    EXPECT_FALSE(fs::exists(prepared / "JSpec.spi"));
}

TEST_F(ExerciseDirectoryChoice, DirectoriesThatCannotBeMadeOrUsedAreNamedInTheError) {
    temp.Write("afile", {'x'});
    auto choice = ChooseExerciseDirectory((temp.Path() / "afile" / "lab").string(), current, bundled, user);
    EXPECT_NE(choice.Error.find("afile/lab"), std::string::npos) << choice.Error;

    choice = ChooseExerciseDirectory(std::nullopt, current, bundled, fs::path());
    EXPECT_NE(choice.Error.find("XDG_DATA_HOME"), std::string::npos) << choice.Error;
}

}  // namespace
