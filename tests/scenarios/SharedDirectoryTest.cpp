// Several programs at once in one exercise directory, as a lab's machines share one: every log
// block whole, no reading overwritten without a question, every options file read whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "accounting/LoginRecord.h"
#include "accounting/StudentLog.h"
#include "options/OptionsStore.h"
#include "platform/MessageBox.h"
#include "platform/scripted/ScriptedHost.h"
#include "spectrometer/SpectrumSaving.h"
#include "support/ProgramsAtOnce.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;
using platform::scripted::DialogDriver;
using platform::scripted::ScriptedHost;
using test_support::RunAtOnce;

constexpr int Programs = 6;

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

class SharedDirectory : public testing::Test {
protected:
    SharedDirectory() : previous_(fs::current_path()) { fs::current_path(directory_.Path()); }
    ~SharedDirectory() override { fs::current_path(previous_); }

    test_support::TemporaryDirectory directory_;
    fs::path previous_;
};

TEST_F(SharedDirectory, LogBlocksOfProgramsAtOnceStayWhole) {
    constexpr int Sessions = 40;
    const std::vector<int> codes = RunAtOnce(Programs, [](int index) {
        ScriptedHost host;
        accounting::LoginRecord login;
        login.SetName(1, "Student " + std::to_string(index));
        login.SetTableNumber(std::to_string(index));
        for (int session = 0; session < Sessions; ++session) {
            accounting::StudentLog log(std::string(accounting::SpectraProgramId), "ORVELog.log", &login);
            log.WriteLogin();
            log.WriteLogout();
        }
        return 0;
    });
    EXPECT_EQ(codes, std::vector<int>(Programs, 0));

    // A block is its opening line, its date, time, four names and table, and its closing line; a
    // logout block has its elapsed time too. All its lines come from one program.
    const std::vector<std::string> lines = Lines("ORVELog.log");
    std::vector<int> blocks(Programs, 0);
    for (std::size_t i = 0; i < lines.size();) {
        const bool login = lines[i] == "Login: ORVE_Spe";
        ASSERT_TRUE(login || lines[i] == "Logout: ORVE_Spe") << "line " << i << ": " << lines[i];
        const std::size_t size = login ? 9 : 10;
        ASSERT_LE(i + size, lines.size()) << "a block cut short at line " << i;
        const std::string name = lines[i + 3];
        ASSERT_TRUE(name.starts_with("Name1: Student ")) << "line " << i + 3 << ": " << name;
        const int index = std::stoi(name.substr(15));
        ASSERT_TRUE(index >= 0 && index < Programs) << name;
        EXPECT_EQ(lines[i + 7], "Table: " + std::to_string(index)) << "line " << i + 7;
        EXPECT_EQ(lines[i + size - 1], login ? "EndLogin: ORVE_Spe" : "EndLogout: ORVE_Spe") << "line " << i + size - 1;
        ++blocks[static_cast<std::size_t>(index)];
        i += size;
    }
    EXPECT_EQ(blocks, std::vector<int>(Programs, 2 * Sessions));
}

// Every program saves reading 7 at the same moment: one of them makes the file, and every other
// one is asked whether to overwrite it (and here says no).
TEST_F(SharedDirectory, ReadingOfOneNameIsNeverOverwrittenWithoutAQuestion) {
    enum { SavedUnasked = 0, Asked = 1, NotSaved = 2 };
    const std::string dir = directory_.Path().string() + "/";
    const std::vector<int> codes = RunAtOnce(Programs, [&dir](int index) {
        ScriptedHost host;
        accounting::LoginRecord login;
        login.SetFileStem("JSmith");
        app::ExerciseOptions options;
        options.DataDirectory = dir;
        options.WavelengthStart = 3900.0f;
        options.WavelengthEnd = 4500.0f;
        spectrometer::ChannelArray channels{};
        channels[static_cast<std::size_t>(index)].Count = 10;
        host.ScriptDialog("STARID_DLG", [](DialogDriver& d) {
            d.Type(101, "7");
            d.Press(platform::IdOk);
        });
        host.AnswerMessage("File Name", platform::IdOk);
        host.AnswerMessage("Existing File", platform::IdCancel);
        const bool saved = spectrometer::SaveSpectrum(spectrometer::SaveTarget(nullptr, login, options),
                                                      "Star " + std::to_string(index), 7.0L, channels, 1.0L);
        const bool asked = !host.Messages().empty() && host.Messages().back().Caption == "Existing File";
        return asked ? Asked : (saved ? SavedUnasked : NotSaved);
    });
    ASSERT_EQ(codes.size(), static_cast<std::size_t>(Programs));
    EXPECT_EQ(std::count(codes.begin(), codes.end(), SavedUnasked), 1) << ::testing::PrintToString(codes);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), Asked), Programs - 1) << ::testing::PrintToString(codes);

    // The file is the one program's reading, whole.
    const std::size_t saver = static_cast<std::size_t>(std::find(codes.begin(), codes.end(), SavedUnasked) - codes.begin());
    const std::vector<std::string> lines = Lines("JSmit007.CSP");
    ASSERT_EQ(lines.size(), 601u);
    EXPECT_TRUE(lines[0].starts_with("'Star " + std::to_string(saver) + "'")) << lines[0];
    EXPECT_EQ(lines[1 + saver], std::to_string(3900 + saver) + ".00 1.000000");
}

// One program saves the options again and again while the others start, each reading them.
TEST_F(SharedDirectory, OptionsSavedWhileProgramsStartAreReadWhole) {
    constexpr int Rounds = 150;
    const std::vector<int> codes = RunAtOnce(Programs, [](int index) {
        ScriptedHost host;
        app::OptionsStore store("0.87", "Specopts.ini");
        if (index == 0) {
            store.Options().SetDefaults(store.ExpectedVersion(), app::DefaultPassword());
            for (int round = 0; round < Rounds; ++round) {
                store.Options().BaseMagnitude = round % 2 == 0 ? 11.0f : 13.0f;
                store.Save();
            }
            return 0;
        }
        for (int round = 0; round < Rounds; ++round) {
            if (!fs::exists("Specopts.ini")) continue;  // not saved for the first time yet
            if (!store.Load()) return 1;
            const float magnitude = store.Options().BaseMagnitude;
            if (magnitude != 11.0f && magnitude != 13.0f) return 2;
        }
        return 0;
    });
    EXPECT_EQ(codes, std::vector<int>(Programs, 0));
}

}  // namespace
