/*
 * Runs the spectral exercise from start to quit against a scripted host and checks what a student
 * would see: menus, pictures, messages, the options file and the log. A test copies the data,
 * alters the options if needed, queues answers and dialog scripts, and only then calls Start() or
 * sends a command, because dialogs and messages take their answers from what was queued
 * beforehand. Tests that loop over cases call NewRun() first in each round, so that one case does
 * not inherit the files and scripts of another. Files are named relative to the working directory,
 * which the program shares with the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/DibImage.h"
#include "options/PasswordCode.h"
#include "resources/CommandIds.h"
#include "scenarios/ExerciseScenario.h"

namespace scenarios {
namespace {

using platform::IdCancel;
using platform::IdNo;
using platform::IdOk;
using platform::IdYes;
using platform::scripted::DialogDriver;
using platform::scripted::ProgramExit;
using namespace resources;

// The colour the bundled picture has at (x, y), as the window should show it.
platform::Color PictureColour(const std::string& file, int x, int y) {
    // The file is loaded again for each pixel, so the expected colour comes from the picture
    // itself and no table of colours has to be kept in step with it.
    foundation::DibImage image;
    foundation::LoadDib(BundledFile(file).string(), image);
    const foundation::RgbEntry c = foundation::DibPixel(image, x, y);
    return platform::Rgb(c.Red, c.Green, c.Blue);
}

// Samples three points instead of the whole picture: the top left corner, a point near the middle,
// and (632, 435), the last pixel of the 633 by 436 client area. A picture that is shifted, cut off
// or only partly drawn is likely to miss one of them.
bool ShowsPicture(platform::Window& window, const std::string& file) {
    for (const platform::Point p : {platform::Point{0, 0}, platform::Point{316, 200}, platform::Point{632, 435}}) {
        if (window.OwnCanvas().GetPixel(p.X, p.Y) != PictureColour(file, p.X, p.Y)) return false;
    }
    return true;
}

class Spine : public ExerciseScenario {};

TEST_F(Spine, FirstRunWritesTheDefaultOptionsAndShowsTheLogo) {
    CopySpineData();
    auto& main = Start();

    const std::string bytes = ReadFile("Specopts.ini");
    // The size is asserted before the fields are read, because substr throws when its offset lies
    // beyond the end. The last field ends at 712 + 13 = 725, inside the 758 bytes.
    ASSERT_EQ(bytes.size(), 758u);
    struct Field { std::size_t offset; std::string expected; };
    // The lengths are given explicitly because a std::string built from a bare literal stops at
    // the first zero byte. "0.87\0" with length 5 keeps the terminator, so the comparison also
    // proves that the stored text ends there.
    const std::vector<Field> fields = {
        {0, std::string("0.87\0", 5)},          {13, std::string("\0", 1)},
        {94, std::string("ORVELogo.bmp\0", 13)}, {292, std::string("ORVELog.log\0", 12)},
        {400, std::string("\1", 1)},             {673, std::string("JSpec.spi\0", 10)},
        {712, std::string("Classify.lst\0", 13)},
    };
    for (const Field& f : fields) {
        EXPECT_EQ(bytes.substr(f.offset, f.expected.size()), f.expected) << "at offset " << f.offset;
    }
    EXPECT_EQ(main.Title(), "ORVE Exercise - Stellar Spectra");
    EXPECT_EQ(main.Attr.Client, platform::Rect::FromSize(0, 0, 633, 436));
    EXPECT_TRUE(main.SystemCloseGrayed());
    EXPECT_TRUE(ShowsPicture(main, "ORVELogo.bmp"));
    EXPECT_FALSE(main.GetMenu()->IsCommandAvailable(CmTakeSpectra)) << "Run stays grayed until a login";
    EXPECT_TRUE(main.GetMenu()->IsCommandAvailable(CmLogIn));
    EXPECT_TRUE(host().Messages().empty());
}

TEST_F(Spine, SecondRunReadsTheOptionsFile) {
    CopySpineData();
    // The options must be written before Start(), which is where the program reads them. Switching
    // the login requirement off is what makes the Run command available below without anyone
    // logging in.
    WriteOptions([](app::ExerciseOptions& o) {
        o.TableNumber = "T7";
        o.LoginRequired = false;
    });
    auto& main = Start();
    EXPECT_EQ(main.Login.TableNumber(), "T7");
    EXPECT_TRUE(main.GetMenu()->IsCommandAvailable(CmTakeSpectra));
    EXPECT_FALSE(Exists("Specopts.bak")) << "a file that loads is not written again";
}

TEST_F(Spine, OptionsOfAnotherVersionAreReplacedOnYes) {
    CopySpineData();
    WriteOptions([](app::ExerciseOptions& o) {
        o.Version = "0.50";
        o.TableNumber = "OLD";
    });
    // The version question comes up inside Start(), so its answer has to be queued first. After
    // Yes the old table number is gone too: the whole file is replaced by defaults, not just its
    // version field.
    host().AnswerMessage("Version Error", IdYes);
    auto& main = Start();
    EXPECT_EQ(LastMessage("Version Error"), "Current File Specopts.ini is Obsolete.  \n\rDelete File and Continue?");
    EXPECT_EQ(ReadFile("Specopts.ini").substr(0, 5), std::string("0.87\0", 5));
    EXPECT_EQ(main.Login.TableNumber(), "");
}

TEST_F(Spine, OptionsOfAnotherVersionEndTheProgramOnNo) {
    CopySpineData();
    WriteOptions([](app::ExerciseOptions& o) { o.Version = "0.50"; });
    host().AnswerMessage("Version Error", IdNo);
    // After No, Start() does not return but leaves through ProgramExit. FAIL() returns from the
    // test at once, so the check that the file was kept runs only after the expected exit.
    try {
        Start();
        FAIL() << "the program went on";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.Code, platform::ExitFileError);
    }
    EXPECT_EQ(ReadFile("Specopts.ini").substr(0, 4), "0.50") << "the file is kept";
}

TEST_F(Spine, AWorkingCommandWithoutLoginStartsTheDemonstration) {
    CopySpineData();
    // No LOGIN dialog is scripted here. With the login requirement off, the command itself logs in
    // as "Demonstration" and then starts the exercise, after which Log In is no longer offered.
    WriteOptions([](app::ExerciseOptions& o) { o.LoginRequired = false; });
    auto& main = Start();
    host().Command(main, CmClassifySpectra);

    EXPECT_TRUE(main.LoggedIn);
    EXPECT_EQ(main.Login.Name1(), "Demonstration");
    EXPECT_EQ(main.Login.FileStem(), "Demo");
    EXPECT_FALSE(main.GetMenu()->IsCommandAvailable(CmLogIn));
    EXPECT_EQ(main.Mode, app::DisplayMode::Title);
    EXPECT_TRUE(ShowsPicture(main, "SpecLab.bmp"));
    EXPECT_NE(ReadFile("ORVELog.log").find("Name1: Demonstration\r\n"), std::string::npos);
    // The hour stands in the top byte, and minutes, seconds and hundredths are zero, so the seed
    // is 9 * 16777216 = 150994944. The check depends on the scripted clock still standing at nine
    // o'clock when the exercise starts.
    EXPECT_EQ(app_->Random().Seed(), (9u << 24)) << "seeded from the time of day, 9:00:00.00";
}

TEST_F(Spine, TelescopeMenusFollowTheAccessRule) {
    // The two rounds mirror each other. Under restriction time can be requested, while access to
    // the two larger telescopes stays grayed until it is granted; without restriction access is
    // open and there is nothing to request. The smallest telescope is open in both.
    for (bool restricted : {true, false}) {
        SCOPED_TRACE(restricted ? "restricted" : "free");
        NewRun();
        CopySpineData();
        WriteOptions([&](app::ExerciseOptions& o) { o.RestrictTelescopeAccess = restricted; });
        ScriptLogin("John Smith");
        auto& main = Start();
        host().Command(main, CmLogIn);
        // The telescope menu is found by its position in the bar and Request Time by its place as
        // first child, so reordering the menus means changing these indexes.
        const platform::MenuItem& telescope = *main.GetMenu()->AtPosition(3);
        EXPECT_EQ(telescope.Children[0].Grayed, !restricted) << "Request Time";
        EXPECT_EQ(main.GetMenu()->FindCommand(CmAccess10)->Grayed, restricted);
        EXPECT_EQ(main.GetMenu()->FindCommand(CmAccess40)->Grayed, restricted);
        EXPECT_FALSE(main.GetMenu()->FindCommand(CmAccess04)->Grayed);
        EXPECT_TRUE(main.GetMenu()->IsCommandAvailable(CmTakeSpectra));
    }
}

TEST_F(Spine, LoginsGiveTheirFileStems) {
    struct Case {
        const char* what;
        std::function<void()> script;
        std::string name1;
        std::string stem;
    };
    // With a name, the stem is the first initial and the last name, cut to seven characters: "Mary
    // Ann Johnson" gives "MJohnso", without the middle name. With no name it is "NOLOG", even when
    // a table number was entered.
    const std::vector<Case> cases = {
        {"names", [this] { ScriptLogin("John Smith"); }, "John Smith", "JSmith"},
        {"only a table number", [this] { ScriptLogin("", "12"); }, "", "NOLOG"},
        {"nothing, confirmed",
         [this] {
             host().ScriptDialog("LOGIN", [](DialogDriver& d) { d.Press(IdOk); });
             host().AnswerMessage("No Input", IdOk);
         },
         "*** Student Did Not Log In Properly ***", "NOLOG"},
        {"nothing, then names",
         [this] {
             // Cancel at "No Input" brings the login dialog back, so two LOGIN scripts are queued
             // and used in order: the first presses OK on empty fields, the second enters the
             // name.
             host().ScriptDialog("LOGIN", [](DialogDriver& d) { d.Press(IdOk); });
             host().AnswerMessage("No Input", IdCancel);
             ScriptLogin("Mary Ann Johnson");
         },
         "Mary Ann Johnson", "MJohnso"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        CopySpineData();
        c.script();
        auto& main = Start();
        host().Command(main, CmLogIn);
        EXPECT_EQ(main.Login.Name1(), c.name1);
        EXPECT_EQ(main.Login.FileStem(), c.stem);
        EXPECT_TRUE(main.LoggedIn);
        // A queued answer that is left over means that an expected dialog or message never
        // appeared, which the checks on the resulting names alone would not reveal.
        EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
    }
}

// The build's default password opens the options with a warning that it is public; a password of
// the instructor's own opens them without one.
TEST_F(Spine, TheDefaultPasswordIsCalledPublicWhenTheInstructorLogsIn) {
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "the instructor's own password" : "the default password");
        NewRun();
        CopySpineData();
        const std::string password = changed ? "Vega-1987" : app::DefaultPassword();
        WriteOptions([&](app::ExerciseOptions& o) {
            // The options hold the password as a code and a length. Both have to come from the
            // same EncodePassword call, or the password typed below would not match.
            const app::EncodedPassword encoded = app::EncodePassword(password);
            o.PasswordCode = encoded.Code;
            o.PasswordLength = encoded.Length;
        });
        ScriptLogin("Instructor");
        // The script runs only when the dialog opens, during the Log In command further down, so
        // it keeps its own copy of the password.
        host().ScriptDialog("PW_Dialog", [password](DialogDriver& d) {
            d.Type(101, password);
            d.Press(IdOk);
        });
        if (!changed) host().AnswerMessage("Default Password", IdOk);
        // Cancel closes the options dialog, which opens once the password is accepted. Without
        // this script the run would have no answer for it.
        host().ScriptDialog("STARTUP", [](DialogDriver& d) { d.Press(IdCancel); });
        auto& main = Start();
        host().Command(main, CmLogIn);
        EXPECT_EQ(MessageCount("Default Password"), changed ? 0 : 1);
        if (!changed) {
            EXPECT_EQ(LastMessage("Default Password"),
                      "The password of this options file is the program's public default, printed in its README."
                      "\r\n\r\nChange it in the options dialog and save SPECOPTS.INI before students use the "
                      "program; until then any student can change the options.");
        }
        EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
    }
}

TEST_F(Spine, InstructorGetsThreeTriesAtThePassword) {
    struct Case {
        const char* name;
        std::vector<std::string> tries;
        bool denied;
    };
    // The three spellings of the name show that upper and lower case make no difference to being
    // recognised as the instructor. The cases cover three wrong tries, a wrong one followed by the
    // right one, and the right one at once.
    const std::vector<Case> cases = {
        {"Instructor", {"mxqw", "WRONG", "MXQ"}, true},
        {"INSTRUCTOR", {"x", app::DefaultPassword()}, false},
        {"instructor", {app::DefaultPassword()}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewRun();
        CopySpineData();
        ScriptLogin(c.name);
        for (const std::string& attempt : c.tries) {
            host().ScriptDialog("PW_Dialog", [attempt](DialogDriver& d) {
                d.Type(101, attempt);
                d.Press(IdOk);
            });
        }
        if (c.denied) {
            host().AnswerMessage("Options Access Denied!", IdOk);
        } else {
            // The options file still has the default password here, so a successful login first
            // brings the warning and then the options dialog. A denied login brings neither.
            host().AnswerMessage("Default Password", IdOk);
            host().ScriptDialog("STARTUP", [](DialogDriver& d) { d.Press(IdCancel); });
        }
        auto& main = Start();
        host().Command(main, CmLogIn);
        EXPECT_EQ(MessageCount("Options Access Denied!") > 0, c.denied);
        const auto& run = host().DialogsRun();
        EXPECT_EQ(std::find(run.begin(), run.end(), "STARTUP") != run.end(), !c.denied) << "the options dialog";
        // Each wrong try beeps once. Three wrong tries give 3 - 0 = 3 beeps, one wrong and one
        // right give 2 - 1 = 1, and a right first try gives 1 - 1 = 0.
        EXPECT_EQ(host().BeepCount(), static_cast<int>(c.tries.size()) - (c.denied ? 0 : 1));
        EXPECT_TRUE(main.LoggedIn) << "the exercise starts all the same";
        EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
    }
}

TEST_F(Spine, ListsTheExerciseCannotRunWithoutEndIt) {
    struct Case {
        const char* what;
        std::function<void(app::ExerciseOptions&)> options;
        const char* missing;
        std::string message;
        bool picturesUnreachable = false;
    };
    // The IOResult number tells the causes apart: 2 for a missing file, 3 for a missing directory
    // and 999 for an empty name. The codes 2 and 3 share one text, so only the number separates
    // them. The backslash in "nowhere\\" appears as a forward slash in the message.
    const std::vector<Case> cases = {
        {"spectra index missing", [](app::ExerciseOptions&) {}, "JSpec.spi",
         "Cannot Access Spectral Standards List \r\nJSpec.spi\r\nIOResult = 2: No such file or directory\r\nExercise Will Terminate!"},
        {"spectra index unnamed", [](app::ExerciseOptions& o) { o.SpectraIndexList = ""; }, nullptr,
         "Cannot Access Spectral Standards List \r\n\r\nIOResult = 999: No file name given\r\nExercise Will Terminate!"},
        {"star fields missing", [](app::ExerciseOptions&) {}, "SpecFils.dat",
         "Cannot Access File List\r\nSpecFils.dat\r\nIOResult = 2: No such file or directory\r\nExercise Will Terminate!"},
        {"data directory missing", [](app::ExerciseOptions& o) { o.DataDirectory = "nowhere\\"; }, nullptr,
         "Cannot Access Spectral Standards List \r\nnowhere/JSpec.spi\r\nIOResult = 3: No such file or directory\r\nExercise Will Terminate!", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        CopySpineData();
        // A null name means that the case spoils the options instead of deleting a file; it must
        // not reach fs::remove, which would build a path from it.
        if (c.missing != nullptr) fs::remove(c.missing);
        WriteOptions(c.options);
        ScriptLogin("John Smith");
        host().AnswerMessage("File Error", IdOk);
        // With the data directory gone, the logo cannot be loaded either, so the picture error
        // comes up as well and needs an answer of its own.
        if (c.picturesUnreachable) host().AnswerMessage("BMP File Error", IdOk);
        auto& main = Start();
        try {
            host().Command(main, CmLogIn);
            // ADD_FAILURE records the failure and goes on, where FAIL would return and skip the
            // remaining cases.
            ADD_FAILURE() << "the program went on";
        } catch (const ProgramExit& exit) {
            EXPECT_EQ(exit.Code, platform::ExitFileError);
        }
        EXPECT_EQ(LastMessage("File Error"), c.message);
        EXPECT_EQ(host().Messages().back().Style, platform::MbOk | platform::MbIconExclamation);
        EXPECT_FALSE(Exists("ORVELog.log")) << "nothing is logged";
    }
}

TEST_F(Spine, QuitShowsTheReminderAndLogsOut) {
    CopySpineData();
    ScriptLogin("John Smith");
    auto& main = Start();
    host().Command(main, CmLogIn);

    // The first Quit is cancelled and the second confirmed within the same run. This shows that a
    // cancelled Quit leaves the program running, with no logout in the log, and that Quit can be
    // chosen again afterwards.
    host().AnswerMessage("** Exercise Finished? **", IdCancel);
    host().Command(main, CmQuit);
    EXPECT_FALSE(host().LoopEnded());
    EXPECT_EQ(host().Messages().back().Style, platform::MbOkCancel | platform::MbIconStop);
    EXPECT_NE(LastMessage("** Exercise Finished? **").find("Select \"OK\" to Quit Exercise"), std::string::npos);
    EXPECT_EQ(ReadFile("ORVELog.log").find("Logout: "), std::string::npos) << "Cancel writes no logout";

    host().AnswerMessage("** Exercise Finished? **", IdOk);
    host().Command(main, CmQuit);
    EXPECT_TRUE(host().LoopEnded());
    EXPECT_EQ(host().LoopCode(), 0);
    EXPECT_NE(ReadFile("ORVELog.log").find("Logout: ORVE_Spe\r\n"), std::string::npos);
}

TEST_F(Spine, QuitWithoutAReminderAsksAPlainQuestion) {
    struct Case { const char* what; std::function<void(app::ExerciseOptions&)> options; };
    // A reminder file that does not exist and an empty file name lead to the same fallback: a
    // short fixed question with Yes and No in place of the reminder with OK and Cancel.
    const std::vector<Case> cases = {
        {"reminder file missing", [](app::ExerciseOptions& o) { o.ReminderFile = "Gone.spc"; }},
        {"no reminder file named", [](app::ExerciseOptions& o) { o.ReminderFile = ""; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        CopySpineData();
        WriteOptions(c.options);
        auto& main = Start();
        host().AnswerMessage("** Exercise Finished? **", IdNo);
        host().Command(main, CmQuit);
        EXPECT_EQ(LastMessage("** Exercise Finished? **"), "Do You Really Want to Quit this Exercise?");
        EXPECT_EQ(host().Messages().back().Style, platform::MbYesNo | platform::MbIconStop);
        EXPECT_FALSE(host().LoopEnded());
        host().AnswerMessage("** Exercise Finished? **", IdYes);
        host().Command(main, CmQuit);
        EXPECT_TRUE(host().LoopEnded());
        EXPECT_FALSE(Exists("ORVELog.log")) << "no exercise was started, so there is no log";
    }
}

TEST_F(Spine, TheLogHoldsALoginAndALogoutBlock) {
    CopySpineData();
    // The clock is set before the program starts, so that the login block carries this time. The
    // last argument is in hundredths of a second and appears as ".25" in the log.
    host().Time().Set(2026, 12, 21, 23, 30, 5, 25);
    // The log below shows where the fields go: 1011 is Name1, 1012 is Name2 and 1015 is the table.
    // Names left empty still get their line.
    host().ScriptDialog("LOGIN", [](DialogDriver& d) {
        d.Type(1011, "John Smith");
        d.Type(1012, "Mary Ann Johnson");
        d.Type(1015, "7");
        d.Press(IdOk);
    });
    host().AnswerMessage("Login Complete", IdYes);
    auto& main = Start();
    host().Command(main, CmLogIn);
    // This advances 5,025,670 ms, which is 1:23:45.67. From 23:30:05.25 that leads to 0:53:50.92
    // on the next day, so the logout block must show the new date, and the elapsed time must not
    // turn negative at midnight.
    host().Time().AdvanceMs(((1 * 60 + 23) * 60 + 45) * 1000 + 670);  // past midnight
    host().AnswerMessage("** Exercise Finished? **", IdOk);
    host().Command(main, CmQuit);

    // The whole file is compared, so the order of the lines, the line ends and the padding count
    // too. An hour below ten is padded with a space, which gives two spaces after "Time:".
    const std::string expected =
        "Login: ORVE_Spe\r\nDate: 12-21-2026\r\nTime: 23:30:05.25\r\nName1: John Smith\r\n"
        "Name2: Mary Ann Johnson\r\nName3: \r\nName4: \r\nTable: 7\r\nEndLogin: ORVE_Spe\r\n"
        "Logout: ORVE_Spe\r\nDate: 12-22-2026\r\nTime:  0:53:50.92\r\nName1: John Smith\r\n"
        "Name2: Mary Ann Johnson\r\nName3: \r\nName4: \r\nTable: 7\r\nElapsed Time:  1:23:45.67\r\n"
        "EndLogout: ORVE_Spe\r\n";
    EXPECT_EQ(ReadFile("ORVELog.log"), expected);
}

TEST_F(Spine, AMissingPictureIsReportedAtEveryRepaint) {
    CopySpineData();
    fs::remove("ORVELogo.bmp");
    host().AnswerMessage("BMP File Error", IdOk);
    auto& main = Start();
    EXPECT_EQ(LastMessage("BMP File Error"), "Cannot Access File \r\nORVELogo.bmp\r\nIOResult = 2: No such file or directory");
    // One answer serves one repaint. The first was used up while the window came up in Start(), so
    // Expose needs another, and the count below is 2.
    host().AnswerMessage("BMP File Error", IdOk);
    host().Expose(main);
    EXPECT_EQ(MessageCount("BMP File Error"), 2);
}

TEST_F(Spine, SixteenColourDisplaysGetTheSixteenColourPictures) {
    for (int entries : {16, 0}) {
        SCOPED_TRACE(entries);
        NewRun();
        CopySpineData();
        // The ordinary pictures are deleted so that any attempt to load them would raise an error
        // message instead of passing unnoticed. A palette size of 0 is treated like one of 16.
        fs::remove("ORVELogo.bmp");
        fs::remove("SpecLab.bmp");
        host().SetPaletteEntries(entries);
        ScriptLogin("John Smith");
        auto& main = Start();
        EXPECT_TRUE(ShowsPicture(main, "ORVELg16.bmp"));
        host().Command(main, CmLogIn);
        EXPECT_TRUE(ShowsPicture(main, "SpecL16.bmp"));
    }
    EXPECT_EQ(MessageCount("BMP File Error"), 0);
}

TEST_F(Spine, AboutShowsTheVersion) {
    CopySpineData();
    auto& main = Start();
    std::string versionLine;
    // The text has to be read while the dialog is open, so the script stores it in a variable
    // captured by reference, which outlives the command below.
    host().ScriptDialog("HELP_ABOUT", [&](DialogDriver& d) {
        versionLine = d.Text(101);
        d.Press(IdOk);
    });
    host().Command(main, CmAbout);
    EXPECT_EQ(versionLine, "Version 0.87");
}

TEST_F(Spine, LocalTimeIsDrawnOnTheGrayBackground) {
    CopySpineData();
    auto& main = Start();
    // The area is painted white first, so that gray pixels found afterwards can only come from
    // RefreshLocalTime. Of the 140 pixels sampled on row 357 more than 20 must be gray; the others
    // may be covered by the text itself.
    main.OwnCanvas().FillRect(platform::Rect{150, 350, 400, 380}, platform::WhiteBrush);
    main.RefreshLocalTime();
    int gray = 0;
    for (int x = 160; x < 300; ++x) gray += main.OwnCanvas().GetPixel(x, 357) == platform::LightGray ? 1 : 0;
    EXPECT_GT(gray, 20) << "the text is written on an opaque light gray background";
    EXPECT_EQ(main.OwnCanvas().GetPixel(155, 357), platform::White) << "nothing left of x = 160";
}

}  // namespace
}  // namespace scenarios
