#include "spectrometer/SpectrumSaving.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/scripted/ScriptedHost.h"
#include "spectrometer/SpectrumTestFiles.h"
#include "support/FileSizeLimit.h"
#include "support/TemporaryDirectory.h"

namespace spectrometer {
namespace {

namespace fs = std::filesystem;
using platform::scripted::DialogDriver;
using platform::scripted::ScriptedHost;
using test_files::ReadAll;
using test_files::ReadLines;
using test_files::WriteText;
using test_support::TemporaryDirectory;

constexpr int IdField = 101;
constexpr unsigned FileNameStyle = platform::MbOkCancel;
constexpr unsigned ExistingStyle = platform::MbOkCancel | platform::MbIconInformation;
constexpr unsigned RefusedStyle = platform::MbOk | platform::MbIconExclamation;

class SpectrumSavingTest : public testing::Test {
protected:
    SpectrumSavingTest() {
        login_.SetFileStem("JSmith");
        options_.DataDirectory = dir_.Path().string() + "/";
        options_.WavelengthStart = 3900.0f;
        options_.WavelengthEnd = 4500.0f;
        channels_[0].Count = 4;
        channels_[1].Count = 2;
    }

    SaveTarget Target() const { return SaveTarget(nullptr, login_, options_); }
    bool Save() { return SaveSpectrum(Target(), "HD 1234", 7.25L, channels_, 1.0L); }
    void EnterId(const std::string& id) {
        host_.ScriptDialog("STARID_DLG", [id](DialogDriver& d) {
            d.Type(IdField, id);
            d.Press(platform::IdOk);
        });
    }
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (const auto& m : host_.Messages()) captions.push_back(m.Caption);
        return captions;
    }

    ScriptedHost host_;
    TemporaryDirectory dir_;
    accounting::LoginRecord login_;
    app::ExerciseOptions options_;
    ChannelArray channels_{};
};

TEST_F(SpectrumSavingTest, FilePrefixIsTheStemCutToFive) {
    EXPECT_EQ(Target().FilePrefix, "JSmit") << "case unchanged";
    login_.SetFileStem("Demo");
    EXPECT_EQ(Target().FilePrefix, "Demo");
}

TEST_F(SpectrumSavingTest, IdMakesTheFileName) {
    struct Case {
        std::string Typed;
        std::string FileName;
        std::string Source;
    };
    const std::vector<Case> cases = {
        {"7", "JSmit007.CSP", "one character padded with zeros"},
        {"12", "JSmit012.CSP", "two characters padded with zeros"},
        {"", "JSmit.CSP", "empty entry: the prefix alone"},
        {"a_B", "JSmita_B.CSP", "letters and underscore, case kept"},
        {"-1", "JSmit0-1.CSP", "hyphen"},
        {"1234", "JSmit123.CSP", "the field keeps three characters"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Source + ": typed \"" + c.Typed + "\"");
        host_.ScriptDialog("STARID_DLG", [&c](DialogDriver& d) {
            EXPECT_EQ(d.Text(IdField), "000") << "the dialog is preset";
            d.Type(IdField, c.Typed);
            d.Press(platform::IdOk);
        });
        host_.AnswerMessage("File Name", platform::IdOk);
        const std::size_t shown = host_.Messages().size();

        EXPECT_EQ(AskSpectrumFileName(Target()), c.FileName);

        ASSERT_EQ(host_.Messages().size(), shown + 1);
        EXPECT_EQ(host_.Messages().back().Text, "Spectrum Will Be Saved As " + c.FileName);
        EXPECT_EQ(host_.Messages().back().Style, FileNameStyle);
    }
    EXPECT_TRUE(host_.AllScriptsUsed()) << host_.UnusedScripts();
}

TEST_F(SpectrumSavingTest, SavesTheReadingUnderTheName) {
    EnterId("7");
    host_.AnswerMessage("File Name", platform::IdOk);

    EXPECT_TRUE(Save());

    const std::vector<std::string> lines = ReadLines(dir_.Path() / "JSmit007.CSP");
    ASSERT_EQ(lines.size(), 601u);
    EXPECT_EQ(lines[0], "'HD 1234' 7.250");
    EXPECT_EQ(lines[1], "3900.00 1.000000");
    EXPECT_EQ(lines[2], "3901.00 0.500000");
    EXPECT_EQ(lines[600], "4499.00 0.000000");
    EXPECT_EQ(Captions(), std::vector<std::string>{"File Name"});
    EXPECT_TRUE(host_.AllScriptsUsed()) << host_.UnusedScripts();
}

TEST_F(SpectrumSavingTest, UnsafeIdIsRefusedAndTheDialogStaysOpen) {
    const std::vector<std::string> refused = {"a/b", "..", ".", "a\\b", "a b", "x.y", "\xE9t\xE9"};
    ASSERT_FALSE(refused.empty());
    host_.ScriptDialog("STARID_DLG", [&refused](DialogDriver& d) {
        for (const std::string& id : refused) {
            d.Type(IdField, id);
            d.Press(platform::IdOk);
            EXPECT_FALSE(d.Target().Ended()) << "\"" << id << "\" must be refused";
        }
        d.Type(IdField, "7");
        d.Press(platform::IdOk);
    });
    for (std::size_t i = 0; i < refused.size(); ++i) host_.AnswerMessage("Spectrum ID", platform::IdOk);
    host_.AnswerMessage("File Name", platform::IdOk);

    EXPECT_EQ(AskSpectrumFileName(Target()), "JSmit007.CSP");

    ASSERT_EQ(host_.Messages().size(), refused.size() + 1);
    for (std::size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE("refusal of \"" + refused[i] + "\"");
        EXPECT_EQ(host_.Messages()[i].Caption, "Spectrum ID");
        EXPECT_EQ(host_.Messages()[i].Text, "Please use only letters and digits.");
        EXPECT_EQ(host_.Messages()[i].Style, RefusedStyle);
    }
    EXPECT_EQ(host_.BeepCount(), static_cast<int>(refused.size())) << "one beep per refusal";
    EXPECT_EQ(host_.DialogsRun().size(), 1u) << "the same dialog took the new entry";
    EXPECT_TRUE(host_.AllScriptsUsed()) << host_.UnusedScripts();
}

TEST_F(SpectrumSavingTest, CancelWritesNothing) {
    struct Case {
        std::string Source;
        std::function<void(ScriptedHost&)> Script;
        std::vector<std::string> Captions;
    };
    const std::vector<Case> cases = {
        {"Cancel in the Spectrum ID dialog",
         [](ScriptedHost& host) {
             host.ScriptDialog("STARID_DLG", [](DialogDriver& d) {
                 d.Type(IdField, "7");
                 d.Press(platform::IdCancel);
             });
         },
         {}},
        {"Escape in the Spectrum ID dialog",
         [](ScriptedHost& host) { host.ScriptDialog("STARID_DLG", [](DialogDriver& d) { d.Escape(); }); },
         {}},
        {"Cancel in File Name",
         [](ScriptedHost& host) {
             host.ScriptDialog("STARID_DLG", [](DialogDriver& d) {
                 d.Type(IdField, "7");
                 d.Press(platform::IdOk);
             });
             host.AnswerMessage("File Name", platform::IdCancel);
         },
         {"File Name"}},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Source);
        const std::size_t shown = host_.Messages().size();
        c.Script(host_);

        EXPECT_FALSE(Save());

        EXPECT_TRUE(fs::is_empty(dir_.Path())) << "nothing was written";
        const std::vector<std::string> captions = Captions();
        EXPECT_EQ(std::vector<std::string>(captions.begin() + static_cast<std::ptrdiff_t>(shown), captions.end()),
                  c.Captions);
    }
    EXPECT_TRUE(host_.AllScriptsUsed()) << host_.UnusedScripts();
}

TEST_F(SpectrumSavingTest, ExistingFileIsOverwrittenOnlyOnOk) {
    const std::string path = WriteText(dir_.Path(), "JSmit007.CSP", "old contents\r\n");
    const std::string question = options_.DataDirectory + "JSmit007.CSP" +
                                 " Already Exists.\r\n\r\nCurrent Contents Will Be Overwritten.";

    EnterId("7");
    host_.AnswerMessage("File Name", platform::IdOk);
    host_.AnswerMessage("Existing File", platform::IdCancel);
    EXPECT_FALSE(Save());
    EXPECT_EQ(ReadAll(path), "old contents\r\n");
    ASSERT_EQ(Captions(), (std::vector<std::string>{"File Name", "Existing File"}));
    EXPECT_EQ(host_.Messages()[1].Text, question);
    EXPECT_EQ(host_.Messages()[1].Style, ExistingStyle);

    EnterId("7");
    host_.AnswerMessage("File Name", platform::IdOk);
    host_.AnswerMessage("Existing File", platform::IdOk);
    EXPECT_TRUE(Save());
    const std::vector<std::string> lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 601u);
    EXPECT_EQ(lines[0], "'HD 1234' 7.250");
    EXPECT_TRUE(host_.AllScriptsUsed()) << host_.UnusedScripts();
}

// A reading that cannot be written is told with the file and the reason and is not a save: the
// caller keeps it unsaved. Each stand-in fails for root as well as for a student.
TEST_F(SpectrumSavingTest, ReadingThatCannotBeWrittenIsToldAndNotSaved) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string reason;
        bool fullDisk = false;
    };
    const std::string nowhere = (dir_.Path() / "nowhere").string() + "/";
    const std::vector<Case> cases = {
        {"a missing directory", [&] { options_.DataDirectory = nowhere; }, "3: No such file or directory"},
        {"a directory in the file's place", [&] { fs::create_directory(dir_.Path() / "JSmit007.CSP"); },
         "5: Permission denied"},
        {"a full disk", [] {}, "27: File too large", true},
    };
    int ran = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        options_.DataDirectory = dir_.Path().string() + "/";
        fs::remove_all(dir_.Path() / "JSmit007.CSP");
        c.arrange();
        const std::size_t before = host_.Messages().size();
        EnterId("7");
        host_.AnswerMessage("File Name", platform::IdOk);
        host_.AnswerMessage("Spectrum Not Written", platform::IdOk);
        bool saved = true;
        {
            std::optional<test_support::FileSizeLimit> limit;
            if (c.fullDisk) limit.emplace();
            saved = Save();
        }
        EXPECT_FALSE(saved) << "a reading not written is not saved";
        ASSERT_EQ(host_.Messages().size(), before + 2);
        const platform::scripted::ShownMessage& told = host_.Messages()[before + 1];
        EXPECT_EQ(told.Caption, "Spectrum Not Written");
        EXPECT_EQ(told.Text, options_.DataDirectory + "JSmit007.CSP Could Not Be Written.\r\nIOResult = " + c.reason +
                                 "\r\n\r\nThe reading is kept: save it under another ID, or ask your instructor.");
        EXPECT_EQ(told.Style, RefusedStyle);
        EXPECT_FALSE(fs::is_regular_file(options_.DataDirectory + "JSmit007.CSP"));
        EXPECT_TRUE(host_.AllScriptsUsed()) << host_.UnusedScripts();
        ++ran;
    }
    EXPECT_EQ(ran, static_cast<int>(cases.size()));
    EXPECT_FALSE(fs::exists(dir_.Path() / "nowhere"));
}

}  // namespace
}  // namespace spectrometer
