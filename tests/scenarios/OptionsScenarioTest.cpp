/*
 * Runs whole instructor sessions against a scripted window system and checks what the options
 * dialogs show, refuse, keep in memory and write to Specopts.ini. A test first queues a script for
 * each dialog and an answer for each message box, then logs in, which plays the queue; the checks
 * come after that call, on the options in the main window, the recorded messages and the raw bytes
 * of the file. Scripts therefore hand their findings out through captured locals. Tests that go
 * through a table begin a new run for each row, and tests about saved values restart the program
 * in the same directory to see the file read back. A closing check that no script is left over
 * shows that the expected dialogs and questions really came.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "options/PasswordCode.h"
#include "resources/CommandIds.h"
#include "resources/OptionsDialogIds.h"
#include "scenarios/ExerciseScenario.h"
#include "spectrometer/PhotonReading.h"

namespace scenarios {
namespace {

using app::ExerciseOptions;
using platform::IdCancel;
using platform::IdNo;
using platform::IdOk;
using platform::IdYes;
using platform::scripted::DialogDriver;
using namespace resources;

using Script = std::function<void(DialogDriver&)>;

const Script PressOk = [](DialogDriver& d) { d.Press(IdOk); };
// Leaves a dialog by Cancel; serves both as a session in the options dialog and as a way out of
// the password confirmation.
const Script PressCancel = [](DialogDriver& d) { d.Press(IdCancel); };

// A 32-bit word as the options file holds it, little-endian.
std::string WordBytes(std::uint32_t bits) {
    // Shifting the value takes the lowest byte first whatever the byte order of the machine:
    // 0x41380000 gives 00 00 38 41.
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((bits >> (8 * i)) & 0xFFu));
    return bytes;
}

// Goes through the bit pattern, not the numeric value: 11.5f is 0x41380000, so its bytes are 00 00
// 38 41. Comparing bytes also shows that nothing was rounded on the way to the file.
std::string SingleBytes(float value) { return WordBytes(std::bit_cast<std::uint32_t>(value)); }

// A text field as the options file holds it: the characters, then zeros up to its size.
std::string TextBytes(const std::string& text, std::size_t size) {
    // resize both pads and cuts: "12B4" at size 5 gets one zero, while a text longer than the size
    // would lose its end and have no closing zero. The expected texts passed here all leave room
    // for a zero.
    std::string bytes = text;
    bytes.resize(size, '\0');
    return bytes;
}

using ShownTexts = std::vector<std::pair<int, std::string>>;

// What the fields show, by id.
ShownTexts TextsOf(const DialogDriver& d, std::initializer_list<int> ids) {
    // Pairs come out in the order of the ids given, and the comparison is by position, so an
    // expected list has to name the fields in the same order.
    ShownTexts shown;
    for (int id : ids) shown.emplace_back(id, d.Text(id));
    return shown;
}

// The options hold the code words and the length apart; decoding needs both, so comparing the
// result checks them together.
std::string StoredPassword(const ExerciseOptions& o) { return app::DecodePassword(o.PasswordCode, o.PasswordLength); }

// One field typed into, and what the options then hold.
struct FieldCase {
    // Appears in the failure trace together with the typed text, so it should tell rows on the
    // same field apart.
    const char* What;
    int Id;
    std::string Typed;
    // Picks the number to check out of the options and widens it to double, so that one table can
    // mix bytes, integers and singles.
    std::function<double(const ExerciseOptions&)> Stored;
    // Compared for exact equality, so a value read from a single must be one that a single holds
    // exactly, such as 10.5 or 0.25; 0.1 would fail.
    double Expected;
};

// The instructor logs in with the right password and works in the options dialogs.
class InstructorOptions : public ExerciseScenario {
protected:
    // Covers the first run of a test. A test that calls NewRun in a loop copies the data again
    // after it.
    void SetUp() override { CopySpineData(); }

    // The login and the password; `startup` is what the instructor does in the first options dialog.
    void ScriptInstructor(const Script& startup, const std::string& password = app::DefaultPassword()) {
        // Queued in the order in which the session meets them: the login, the password dialog, the
        // message about the default password, then the options dialog.
        ScriptLogin("Instructor");
        // The password is captured by value because the script is played during the later login,
        // when this function has returned and a default argument no longer exists.
        host().ScriptDialog("PW_Dialog", [password](DialogDriver& d) {
            d.Type(IdPasswordEntry, password);
            d.Press(IdOk);
        });
        // The message comes up only when the password in use is still the default one. Queuing its
        // answer for another password would leave it unused, and ExpectAllScriptsUsed would fail.
        if (password == app::DefaultPassword()) host().AnswerMessage("Default Password", IdOk);
        host().ScriptDialog("STARTUP", startup);
    }

    // A bundled file copied to where the options will look for it; backslashes separate directories.
    void CopyBundledAs(const char* bundled, std::string path) {
        // The path is a copy so that it can be changed here: "C:\DATA\JSpec.spi" becomes
        // "C:/DATA/JSpec.spi". On a system without drive letters this is a plain relative path,
        // with a directory called "C:" below the current one.
        std::replace(path.begin(), path.end(), '\\', '/');
        const fs::path target = fs::current_path() / path;
        // Makes the whole chain of directories and accepts those already there, so that several
        // files can go to the same place.
        fs::create_directories(target.parent_path());
        // Overwriting matters when the target is the current directory, where the spine data may
        // already lie; without it the copy would throw.
        fs::copy_file(BundledFile(bundled), target, fs::copy_options::overwrite_existing);
    }

    // What a run up to the title needs, in the data directory `directory`.
    void CopySpineDataTo(const std::string& directory) {
        // The directory is joined to the name as it stands, so it must bring its own separator:
        // "lab/data\" leads to lab/data/JSpec.spi, "A:" to a file called "A:JSpec.spi", and an
        // empty one to the current directory.
        for (const char* name : {"JSpec.spi", "SpecFils.dat", "ORVELogo.bmp", "ORVELg16.bmp", "SpecLab.bmp",
                                 "SpecL16.bmp", "Reminder.spc"}) {
            CopyBundledAs(name, directory + name);
        }
    }

    // Queues one more visit to the options dialog, for sessions in which it opens again after the
    // first.
    void ScriptStartup(const Script& startup) { host().ScriptDialog("STARTUP", startup); }

    // Plays the queued session: the callers inspect its outcome as soon as this returns, so
    // scripts and answers have to be queued before the call.
    app::SpectraMainWindow& LogIn() {
        auto& main = Start();
        host().Command(main, CmLogIn);
        return main;
    }

    // The program ends and starts again in the same directory, on a new window system.
    void Restart() {
        // The application goes first, while the host it ran on still exists. The old host is then
        // destroyed before the new one is built, which a plain assignment would do the other way
        // round. References to the old window or host are dead after this, and scripts for the
        // next run must be queued afterwards.
        app_.reset();
        host_.reset();
        host_ = std::make_unique<platform::scripted::ScriptedHost>();
    }

    // The bytes of an options file that holds nothing but the defaults, built in memory so that a
    // file on disk can be compared with it as a whole.
    std::string DefaultFile() const {
        ExerciseOptions defaults;
        defaults.SetDefaults("0.87", app::DefaultPassword());
        const app::OptionsBytes bytes = defaults.Serialize();
        return std::string(bytes.begin(), bytes.end());
    }

    // Numbers apart from every fallback of the dialogs, so that a field that falls back is told from
    // one that keeps what the file held.
    static void OldNumbers(ExerciseOptions& o) {
        // Chosen against the fallbacks in the test tables: 7 here against 0 for the UT offset, 40
        // against 1 for the wait, 70 against 50 for the photons. A changed fallback must stay
        // different from these numbers, or its row would pass without the field being stored.
        o.UtOffsetHours = 7;
        o.TimerWaitMs = 40;
        o.BasePhotonCount = 70;
        o.BaseMagnitude = 8.5f;
        o.SkyMagnitude = 17.25f;
        // A range of 4000 to 4400 lets one end change alone and still keep the 100 Angstroms the
        // dialog demands: a Start of 3900 or 3500, or an End of 4500 or 4100, is accepted.
        o.WavelengthStart = 4000.0f;
        o.WavelengthEnd = 4400.0f;
        // Two numbers for each telescope, the scope factor before the finder factor: t = 1 takes
        // entries 2 and 3, that is 1.5 and 3.0. The six entries serve three telescopes; a fourth
        // would read past the end.
        const float factors[] = {0.5f, 0.75f, 1.5f, 3.0f, 2.5f, 4.0f};
        for (std::size_t t = 0; t < o.Telescopes.size(); ++t) {
            o.Telescopes[t].ScopeFactor = factors[2 * t];
            o.Telescopes[t].FinderFactor = factors[2 * t + 1];
        }
        // The first telescope gets no allocation values here, since OK in the telescope dialog
        // sets those to fixed values.
        o.Telescopes[1].Availability = 0.8f;
        o.Telescopes[1].MinAlloc = 3;
        // The limits lie wide enough apart for one of them to change alone: with 3 to 40, a min of
        // 12 or 40 and a max of 30 stay in order, so a row about a fallback does not run into the
        // refusal of Min above Max.
        o.Telescopes[1].MaxAlloc = 40;
        o.Telescopes[1].ReapplyWaitMin = 20;
        o.Telescopes[2].Availability = 0.6f;
        o.Telescopes[2].MinAlloc = 5;
        o.Telescopes[2].MaxAlloc = 20;
        o.Telescopes[2].ReapplyWaitMin = 25;
    }

    // What the file holds before a run that started from OldNumbers. An equal file afterwards
    // means that the run saved nothing.
    std::string OldNumbersFile() const {
        ExerciseOptions old;
        old.SetDefaults("0.87", app::DefaultPassword());
        OldNumbers(old);
        const app::OptionsBytes bytes = old.Serialize();
        return std::string(bytes.begin(), bytes.end());
    }

    // Reports the first message with this caption, so of several alike the earliest counts. A
    // caption that was not shown gives 0, which fails against a style with an icon in it.
    unsigned StyleOf(const std::string& caption) const {
        for (const auto& m : host().Messages()) {
            if (m.Caption == caption) return m.Style;
        }
        return 0;
    }

    // Each case in a run of its own, from the options file of OldNumbers: `script` queues what the
    // instructor does with the case's field.
    void ExpectStored(const std::vector<FieldCase>& cases, const std::function<void(const FieldCase&)>& script,
                      const std::function<void()>& alsoCheck = [] {}) {
        // An empty table would otherwise pass without having checked anything.
        ASSERT_FALSE(cases.empty());
        for (const FieldCase& c : cases) {
            SCOPED_TRACE(std::string(c.What) + ": typed \"" + c.Typed + "\"");
            // The order matters: the new run comes first, then its data and options file, then the
            // scripts, and the login last, because it reads the file and plays the scripts. The
            // case outlives the login, so scripts may hold a reference to it.
            NewRun();
            CopySpineData();
            WriteOptions(OldNumbers);
            script(c);
            auto& main = LogIn();
            // Since the starting value differs from the expected one in the tables, equality means
            // that the entry was taken, cut to its limit or replaced by the fallback, not just
            // left alone.
            EXPECT_EQ(c.Stored(*main.Options), c.Expected);
            alsoCheck();
            ExpectAllScriptsUsed();
        }
    }

    // Fails when an expected dialog or question did not come up, and names the scripts left over.
    void ExpectAllScriptsUsed() const { EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts(); }
};

TEST_F(InstructorOptions, TheRightPasswordOpensTheDialogFilledFromTheOptions) {
    WriteOptions([](ExerciseOptions& o) {
        o.TableNumber = "T7";
        o.UtOffsetHours = -7;
        // Has more digits than the field shows: 10.256 appears as "10.26".
        o.BaseMagnitude = 10.256f;
        o.WavelengthEnd = 4600.5f;  // shown rounded, halves to even
        o.LoginRequired = false;
        o.SmallHelpFont = false;
        o.ShowMagnitudes = false;
    });
    // Filled inside the script and compared after the login, so these must live in the test and be
    // captured by reference.
    ShownTexts shown;
    std::vector<bool> checked;
    std::string caption;
    ScriptInstructor([&](DialogDriver& d) {
        caption = d.Target().Template().Caption;
        shown = TextsOf(d, {IdUtOffset, IdBaseMagnitude, IdSkyMagnitude, IdBasePhotonCount, IdTimerWait,
                            IdWavelengthStart, IdWavelengthEnd, IdTableNumber, IdNewPassword});
        // Walks the check boxes by number, which needs their ids to be consecutive and in the
        // order of the message below: seven of them, from Login Required to Show Magnitudes.
        for (int id = IdLoginRequired; id <= IdShowMagnitudes; ++id) checked.push_back(d.Target().IsChecked(id));
        d.Press(IdCancel);
    });
    auto& main = LogIn();

    EXPECT_EQ(caption, "Startup Parameters/Options");
    // Fields not set above show the defaults, such as 19.00 for the sky and 50 photons.
    const ShownTexts expected = {
        {IdUtOffset, "-7"},      {IdBaseMagnitude, "10.26"}, {IdSkyMagnitude, "19.00"},
        {IdBasePhotonCount, "50"}, {IdTimerWait, "1"},         {IdWavelengthStart, "3900"},
        {IdWavelengthEnd, "4600"}, {IdTableNumber, "T7"},      {IdNewPassword, app::DefaultPassword()},
    };
    EXPECT_EQ(shown, expected);
    // The three false entries, first, fourth and last, are the switches turned off in the file;
    // the others keep their default, on.
    EXPECT_EQ(checked, (std::vector<bool>{false, true, true, false, true, true, false}))
        << "Login Required, Difference, Line Table, Small Help Font, Restrict Telescope, Restrict File, "
           "Show Magnitudes";
    EXPECT_EQ(MessageCount("Use as Defaults?"), 0) << "Cancel asks nothing";
    // Cancel leaves the options as they were but does not undo the login.
    EXPECT_TRUE(main.LoggedIn);
    ExpectAllScriptsUsed();
}

TEST_F(InstructorOptions, EveryNumberTypedIsStoredOrFallsBack) {
    const auto ut = [](const ExerciseOptions& o) { return static_cast<double>(o.UtOffsetHours); };
    const auto wait = [](const ExerciseOptions& o) { return static_cast<double>(o.TimerWaitMs); };
    const auto photons = [](const ExerciseOptions& o) { return static_cast<double>(o.BasePhotonCount); };
    const auto base = [](const ExerciseOptions& o) { return static_cast<double>(o.BaseMagnitude); };
    // The value the photon calculation takes; it has to follow an edit of the base magnitude at
    // once, without a restart.
    const auto working = [](const ExerciseOptions& o) { return static_cast<double>(o.EffectiveBaseMagnitude); };
    const auto sky = [](const ExerciseOptions& o) { return static_cast<double>(o.SkyMagnitude); };
    const auto start = [](const ExerciseOptions& o) { return static_cast<double>(o.WavelengthStart); };
    const auto end = [](const ExerciseOptions& o) { return static_cast<double>(o.WavelengthEnd); };
    // Two rules meet here. Text that is no number takes a fallback, while a number out of range
    // goes to the nearest limit in some fields (5000 becomes 1000) and to the fallback in others
    // (UT 13 becomes 0, a photon count of -3 becomes 50). A fallback need not be the default: the
    // magnitudes fall back to 4.0 and 18.5, though a new options file has 9 and 19. The text 1e39
    // is a number, but above the largest single, about 3.4e38, so it falls back too.
    const std::vector<FieldCase> cases = {
        {"UT 13 is out of range", IdUtOffset, "13", ut, 0},
        {"UT -12 is kept", IdUtOffset, "-12", ut, -12},
        {"UT 12 is kept", IdUtOffset, "12", ut, 12},
        {"UT 268 would wrap to 12 in its byte", IdUtOffset, "268", ut, 0},
        {"UT not a number", IdUtOffset, "abc", ut, 0},
        {"UT with blanks around it", IdUtOffset, " 3 ", ut, 3},
        {"Timer Wait 0 stays 0", IdTimerWait, "0", wait, 0},
        {"Timer Wait -5", IdTimerWait, "-5", wait, 1},
        {"Timer Wait 5000", IdTimerWait, "5000", wait, 1000},
        {"Timer Wait not a number", IdTimerWait, "x", wait, 1},
        {"Timer Wait 250", IdTimerWait, "250", wait, 250},
        {"Base Photon Count 0", IdBasePhotonCount, "0", photons, 1},
        {"Base Photon Count abc", IdBasePhotonCount, "abc", photons, 50},
        {"Base Photon Count negative", IdBasePhotonCount, "-3", photons, 50},
        {"Base Photon Count beyond 16 bits", IdBasePhotonCount, "9999999", photons, 32767},
        {"Base Photon Count 120", IdBasePhotonCount, "120", photons, 120},
        {"Base Magnitude not a number", IdBaseMagnitude, "abc", base, 4.0},
        {"Base Magnitude empty", IdBaseMagnitude, "", base, 4.0},
        {"Base Magnitude 10.5", IdBaseMagnitude, "10.5", base, 10.5},
        {"working base magnitude follows", IdBaseMagnitude, "10.5", working, 10.5},
        {"Sky Magnitude not a number", IdSkyMagnitude, "x", sky, 18.5},
        {"Sky Magnitude 20.25", IdSkyMagnitude, "20.25", sky, 20.25},
        {"Start not a number", IdWavelengthStart, "x", start, 3900},
        {"Start beyond a single", IdWavelengthStart, "1e39", start, 3900},
        {"Start 3500", IdWavelengthStart, "3500", start, 3500},
        {"End not a number", IdWavelengthEnd, "x", end, 4500},
        {"End 4100, 100 above the start", IdWavelengthEnd, "4100", end, 4100},
    };
    ExpectStored(
        cases,
        [&](const FieldCase& c) {
            ScriptInstructor([&c](DialogDriver& d) {
                d.Type(c.Id, c.Typed);
                d.Press(IdOk);
            });
            // OK in the options dialog leads to this question in each row, and No leaves the new
            // values in force for the run, where they are then checked.
            host().AnswerMessage("Use as Defaults?", IdNo);
        },
        [&] { EXPECT_EQ(ReadFile("Specopts.ini"), OldNumbersFile()) << "No keeps the values for this run only"; });
}

TEST_F(InstructorOptions, TheSaveQuestionAndItsThreeAnswers) {
    ScriptInstructor([](DialogDriver& d) {
        // Five characters typed into a field that keeps four; the fifth byte in the file is the
        // closing zero.
        d.Type(IdTableNumber, "12B45");
        d.Type(IdUtOffset, "-3");
        d.Press(IdOk);
    });
    // The answers are used in the order queued: Cancel for the first question, which opens the
    // dialog a second time, then Yes for the second, which saves.
    host().AnswerMessage("Use as Defaults?", IdCancel);
    std::string reopened;
    ScriptStartup([&](DialogDriver& d) {
        reopened = d.Text(IdUtOffset);
        d.Press(IdOk);
    });
    host().AnswerMessage("Use as Defaults?", IdYes);
    auto& main = LogIn();

    EXPECT_EQ(reopened, "-3") << "Cancel reopens the dialog with the values just entered";
    ASSERT_EQ(MessageCount("Use as Defaults?"), 2) << "the password was left alone: no confirmation";
    EXPECT_EQ(LastMessage("Use as Defaults?"), "Save New Values in SPECOPTS.INI?");
    EXPECT_EQ(StyleOf("Use as Defaults?"), unsigned{platform::MbYesNoCancel | platform::MbIconQuestion});
    EXPECT_EQ(host().DialogsRun(), (std::vector<std::string>{"LOGIN", "PW_Dialog", "STARTUP", "STARTUP"}));
    EXPECT_EQ(main.Login.TableNumber(), "12B4") << "the login gets the new table number";
    const std::string bytes = ReadFile("Specopts.ini");
    // Stops the test here on a file of another size, since the offsets below would then point at
    // other fields, or past the end.
    ASSERT_EQ(bytes.size(), 758u);
    EXPECT_EQ(bytes.substr(390, 5), TextBytes("12B4", 5));
    // The offset is one signed byte. The cast makes the comparison hold whether plain char is
    // signed or not: -3 is stored as 0xFD.
    EXPECT_EQ(static_cast<signed char>(bytes[395]), -3);
    // This test writes no options file of its own, and the backup is expected to hold the
    // defaults, not the values of the first, cancelled round.
    EXPECT_EQ(ReadFile("Specopts.bak"), DefaultFile()) << "the previous file is kept";
    ExpectAllScriptsUsed();
}

TEST_F(InstructorOptions, TheSwitchesAreSavedAndTheNextRunFollowsThem) {
    ScriptInstructor([](DialogDriver& d) {
        d.Check(IdLoginRequired, false);
        d.Check(IdRestrictTelescopeAccess, false);
        d.Check(IdShowMagnitudes, false);
        // Opens the telescope dialog from within this script; its own script is queued below,
        // which is early enough because nothing is played before the login.
        d.Press(IdScopesButton);
        d.Press(IdOk);
    });
    host().ScriptDialog("Scope_Params", [](DialogDriver& d) {
        d.Type(ScopeField(1, ScopeScopeFactor), "3.5");
        d.Press(IdOk);
    });
    host().AnswerMessage("Use as Defaults?", IdYes);
    LogIn();
    const std::string bytes = ReadFile("Specopts.ini");
    ASSERT_EQ(bytes.size(), 758u);
    // The length is given because the text has zeros in it: without it the string would end at the
    // first one and be empty.
    EXPECT_EQ(bytes.substr(400, 3), std::string("\0\1\0", 3))
        << "LoginRequired, SmallHelpFont, RestrictTelescopeAccess";
    // These four switches are the last bytes of the file: 754 to 757 of 758.
    EXPECT_EQ(bytes.substr(754, 4), std::string("\1\1\1\0", 4))
        << "DifferenceOption, LineTableOption, RestrictFileAccess, ShowMagnitudes";

    // From here on nothing but the saved file carries the settings, so the checks below show that
    // it is read and obeyed.
    Restart();
    ScriptLogin("Jane Doe");
    auto& main = Start();
    // Checked before the login command: with the login switch off, spectra can be taken at once.
    EXPECT_TRUE(main.GetMenu()->IsCommandAvailable(CmTakeSpectra)) << "no login required";
    host().Command(main, CmLogIn);
    EXPECT_FALSE(main.GetMenu()->FindCommand(CmAccess10)->Grayed) << "telescope access is free";
    EXPECT_TRUE(main.GetMenu()->AtPosition(3)->Children[0].Grayed) << "no time requests";
    EXPECT_FALSE(main.Options->ShowMagnitudes);

    // The 1 m telescope, free to use, brings its new scope factor to the photon count.
    CopyStarFields();
    host().Command(main, CmTakeSpectra);
    host().Advance(5000);  // the access delay
    host().Command(main, CmAccess10);
    // The base magnitude of 9 plus the scope factor typed above, 12.5 in all. Both terms are exact
    // in a single, so plain equality will do.
    EXPECT_EQ(main.Options->EffectiveBaseMagnitude, 9.0f + 3.5f);
}

TEST_F(InstructorOptions, AConfirmedPasswordIsStoredEncoded) {
    const std::string newPassword = "Kepler1609law";
    ScriptInstructor([&](DialogDriver& d) {
        d.Type(IdNewPassword, newPassword);
        d.Press(IdOk);
    });
    // Comes up because the password field was changed. The same text, capitals included, has to be
    // typed again before the new password is taken.
    host().ScriptDialog("PWConf_Dialog", [&](DialogDriver& d) {
        d.Type(IdPasswordEntry, newPassword);
        d.Press(IdOk);
    });
    host().AnswerMessage("Password Confirmed", IdOk);
    host().AnswerMessage("Use as Defaults?", IdYes);
    auto& main = LogIn();

    EXPECT_EQ(LastMessage("Password Confirmed"),
              "        ** Password Change is Confirmed **\r\nYou must save SPECOPTS.INI to complete the change.");
    EXPECT_EQ(StyleOf("Password Confirmed"), unsigned{platform::MbOk | platform::MbIconInformation});
    EXPECT_EQ(StoredPassword(*main.Options), newPassword);
    const std::string bytes = ReadFile("Specopts.ini");
    // Encodes the password afresh and expects the same words in the file, so the test relies on
    // the encoding giving the same result each time.
    const app::EncodedPassword encoded = app::EncodePassword(newPassword);
    std::string code;
    for (const std::uint32_t word : encoded.Code) code += WordBytes(word);
    // Four words of four bytes from 373 to 388, followed at 389 by the length, 13 here. The table
    // number starts right after, at 390.
    EXPECT_EQ(bytes.substr(373, 16), code);
    EXPECT_EQ(static_cast<unsigned char>(bytes[389]), newPassword.size());
    EXPECT_EQ(bytes.find("Kepler"), std::string::npos) << "never in the clear";
    EXPECT_EQ(ReadFile("ORVELog.log").find("Kepler"), std::string::npos) << "nor in the log";
    ExpectAllScriptsUsed();

    // The next run asks for the new password; the old one no longer opens the options.
    Restart();
    // With a password other than the default, no default-password message is queued, so this run
    // also shows that the message has gone.
    ScriptInstructor(PressCancel, newPassword);
    LogIn();
    // The count belongs to the new host, so it covers this run alone: the new password was
    // accepted without a refusal.
    EXPECT_EQ(host().BeepCount(), 0);
    ExpectAllScriptsUsed();
    Restart();
    ScriptLogin("Instructor");
    // Three wrong entries lead to the denial. No script for the options dialog is queued, as it
    // must not open.
    for (int i = 0; i < 3; ++i) {
        host().ScriptDialog("PW_Dialog", [](DialogDriver& d) {
            d.Type(IdPasswordEntry, app::DefaultPassword());
            d.Press(IdOk);
        });
    }
    host().AnswerMessage("Options Access Denied!", IdOk);
    LogIn();
    ExpectAllScriptsUsed();
}

// One way for the confirmation to fail and where it leads. The refusal message comes only after a
// wrong entry, not after Cancel in the confirmation.
struct ConfirmCase {
    const char* What;
    // What is done in the confirmation dialog itself.
    Script Confirm;
    int AnswerToTheRefusal;  // 0: no refusal shown
    // True when the options dialog comes back; false when the session goes on to the save question
    // with the other entries kept.
    bool Reopens;
};

TEST_F(InstructorOptions, AnUnconfirmedPasswordKeepsTheOldOne) {
    const auto typeWrong = [](DialogDriver& d) {
        // Differs from the password typed in the options dialog by one capital alone, so the
        // comparison must be case-sensitive.
        d.Type(IdPasswordEntry, "Newpass");
        d.Press(IdOk);
    };
    const std::vector<ConfirmCase> cases = {
        {"typed wrong, then OK: back to the options", typeWrong, IdOk, true},
        {"typed wrong, then Cancel: on to the save question", typeWrong, IdCancel, false},
        {"Cancel in the confirmation: on to the save question", PressCancel, 0, false},
    };
    for (const ConfirmCase& c : cases) {
        SCOPED_TRACE(c.What);
        NewRun();
        CopySpineData();
        ScriptInstructor([](DialogDriver& d) {
            d.Type(IdNewPassword, "NewPass");
            d.Type(IdSkyMagnitude, "20");
            d.Press(IdOk);
        });
        // Played after OK in the options dialog, where the changed password field asks for
        // confirmation.
        host().ScriptDialog("PWConf_Dialog", c.Confirm);
        if (c.AnswerToTheRefusal != 0) host().AnswerMessage("Password Not Changed!", c.AnswerToTheRefusal);
        std::string passwordShown;
        std::string skyShown;
        // The two ways need different scripts: a reopened dialog is left by Cancel, which asks
        // nothing, while the other way ends in the save question, answered Yes so that the file
        // can be checked too.
        if (c.Reopens) {
            ScriptStartup([&](DialogDriver& d) {
                passwordShown = d.Text(IdNewPassword);
                skyShown = d.Text(IdSkyMagnitude);
                d.Press(IdCancel);
            });
        } else {
            host().AnswerMessage("Use as Defaults?", IdYes);
        }
        auto& main = LogIn();

        EXPECT_EQ(StoredPassword(*main.Options), app::DefaultPassword());
        EXPECT_EQ(main.Options->SkyMagnitude, 20.0f) << "the other values were read all the same";
        EXPECT_EQ(MessageCount("Password Confirmed"), 0);
        if (c.AnswerToTheRefusal != 0) {
            EXPECT_EQ(LastMessage("Password Not Changed!"),
                      "Password Change Not Confirmed!\r\nReEnter new PW on Options Dialog");
            EXPECT_EQ(StyleOf("Password Not Changed!"), unsigned{platform::MbOkCancel | platform::MbIconStop});
            EXPECT_EQ(host().BeepCount(), 1);
        }
        if (c.Reopens) {
            // The rejected password is dropped from the field, whereas the sky magnitude of the
            // same visit is shown as entered.
            EXPECT_EQ(passwordShown, app::DefaultPassword()) << "the old password again";
            EXPECT_EQ(skyShown, "20.00");
            EXPECT_EQ(MessageCount("Use as Defaults?"), 0);
        } else {
            ExerciseOptions saved;
            const std::string bytes = ReadFile("Specopts.ini");
            // Must come before the copy: raw has a fixed size, and a longer file would be written
            // past its end.
            ASSERT_EQ(bytes.size(), app::OptionsFileSize);
            app::OptionsBytes raw{};
            std::copy(bytes.begin(), bytes.end(), raw.begin());
            // Reading the file back through the program's own reader shows that the old password
            // was saved along with the new sky magnitude.
            saved.Deserialize(raw);
            EXPECT_EQ(StoredPassword(saved), app::DefaultPassword());
            EXPECT_EQ(saved.SkyMagnitude, 20.0f);
        }
        ExpectAllScriptsUsed();
    }
}

// A directory as typed and as the options keep it. The stored form also tells the test where to
// put the data files.
struct DirectoryCase {
    std::string Typed;
    std::string Stored;
};

TEST_F(InstructorOptions, TheDirectoryPathEndsInASeparator) {
    // A backslash is added unless the text is empty or already ends in a backslash, a slash or a
    // colon. So "lab/data" becomes "lab/data\", with mixed separators, while "A:" stays as it is,
    // because a backslash would turn it into the root of the drive.
    const std::vector<DirectoryCase> cases = {
        {"C:\\DATA", "C:\\DATA\\"}, {"C:\\DATA\\", "C:\\DATA\\"}, {"A:", "A:"},
        {"lab/data/", "lab/data/"}, {"lab/data", "lab/data\\"},  {"", ""},
    };
    for (const DirectoryCase& c : cases) {
        SCOPED_TRACE("typed \"" + c.Typed + "\"");
        NewRun();
        CopySpineData();
        CopySpineDataTo(c.Stored);  // where the exercise start then looks
        ScriptInstructor([](DialogDriver& d) {
            // Files... opens STARTUP2 while this script is running; the OK that follows belongs to
            // the outer dialog again.
            d.Press(IdFilesButton);
            d.Press(IdOk);
        });
        host().ScriptDialog("STARTUP2", [&](DialogDriver& d) {
            d.Type(IdDataDirectory, c.Typed);
            d.Press(IdOk);
        });
        host().AnswerMessage("Use as Defaults?", IdNo);
        auto& main = LogIn();
        EXPECT_EQ(main.Options->DataDirectory, c.Stored);
        ExpectAllScriptsUsed();
    }
}

TEST_F(InstructorOptions, TheFileNameDialogShowsAndStoresEveryName) {
    fs::create_directory("logs");  // where the log named below is written
    WriteOptions([](ExerciseOptions& o) { o.DataDirectory = "C:\\DATA\\"; });
    // The run begins with the directory from the file, before the dialog changes it, so the data
    // must lie there as well as under the new names.
    CopySpineDataTo("C:\\DATA\\");
    // The exercise starts with the new names: the lists and the pictures must be there.
    for (const auto& [bundled, name] : std::vector<std::pair<const char*, const char*>>{
             {"JSpec.spi", "INDEX.SPI"}, {"SpecFils.dat", "FIELDS.DAT"}, {"SpecLab.bmp", "TITLE256.BMP"},
             {"SpecL16.bmp", "TITLE16.BMP"}, {"ORVELogo.bmp", "LOGO256.BMP"}, {"ORVELg16.bmp", "LOGO16.BMP"}}) {
        CopyBundledAs(bundled, name);
    }
    ShownTexts shown;
    std::string caption;
    ScriptInstructor([](DialogDriver& d) {
        // Pressed twice: the first visit changes the names and ends in OK, the second types others
        // and cancels. The two STARTUP2 scripts below are used in that order.
        d.Press(IdFilesButton);
        d.Press(IdFilesButton);
        d.Press(IdCancel);  // what Files... changed stays
    });
    host().ScriptDialog("STARTUP2", [&](DialogDriver& d) {
        caption = d.Target().Template().Caption;
        shown = TextsOf(d, {IdDataDirectory, IdLogoBitmap256, IdLogoBitmap16, IdTitleBitmap256, IdTitleBitmap16,
                            IdStarFieldsList, IdSpectraIndexList, IdAtlasFilesList, IdSpectralLineList, IdUnknownsList,
                            IdMainHelpList, IdClassifyHelpList, IdUserHelpFile, IdReminderFile, IdSpreadsheetProgram,
                            IdLogFile});
        // Moves the data directory to the current one, where the renamed copies were put. It is
        // stored as ".\", with the separator added.
        d.Type(IdDataDirectory, ".");
        d.Type(IdLogoBitmap256, "LOGO256.BMP");
        d.Type(IdLogoBitmap16, "LOGO16.BMP");
        d.Type(IdTitleBitmap256, "TITLE256.BMP");
        d.Type(IdTitleBitmap16, "TITLE16.BMP");
        d.Type(IdStarFieldsList, "FIELDS.DAT");
        d.Type(IdSpectraIndexList, "INDEX.SPI");
        // This test makes no file of this name, nor of the help lists and the spreadsheet program
        // below; they are just checked as stored text.
        d.Type(IdAtlasFilesList, "ATLASES.LST");
        d.Type(IdSpectralLineList, "LINES.LNL");
        d.Type(IdUnknownsList, "UNKNOWNS.LST");
        d.Type(IdMainHelpList, "MAINHELP.LST");
        d.Type(IdClassifyHelpList, "CLASHELP.LST");
        d.Type(IdUserHelpFile, "USER.HLP");
        d.Type(IdReminderFile, "A_VERY_LONG_NAME.TXT");  // 12 characters kept
        d.Type(IdSpreadsheetProgram, "/usr/bin/gnumeric");
        d.Type(IdLogFile, "logs/ORVELog.log");
        d.Press(IdOk);
    });
    host().ScriptDialog("STARTUP2", [](DialogDriver& d) {
        d.Type(IdUnknownsList, "IGNORED.LST");
        d.Type(IdDataDirectory, "elsewhere");
        d.Press(IdCancel);
    });
    auto& main = LogIn();

    EXPECT_EQ(caption, "File Name Options");
    // The names from the options file as the first visit found them, before anything was typed.
    const ShownTexts expected = {
        {IdDataDirectory, "C:\\DATA"},     {IdLogoBitmap256, "ORVELogo.bmp"},  {IdLogoBitmap16, "ORVELg16.bmp"},
        {IdTitleBitmap256, "SpecLab.bmp"}, {IdTitleBitmap16, "SpecL16.bmp"},   {IdStarFieldsList, "SpecFils.dat"},
        {IdSpectraIndexList, "JSpec.spi"}, {IdAtlasFilesList, "Atlas2.lst"},   {IdSpectralLineList, "SpecLns.lnl"},
        {IdUnknownsList, "Classify.lst"},  {IdMainHelpList, "SpecHlp.lst"},    {IdClassifyHelpList, "ClassHlp.lst"},
        {IdUserHelpFile, ""},              {IdReminderFile, "Reminder.spc"},   {IdSpreadsheetProgram, ""},
        {IdLogFile, "ORVELog.log"},
    };
    EXPECT_EQ(shown, expected) << "the directory without its backslash";

    const ExerciseOptions& o = *main.Options;
    EXPECT_EQ(o.DataDirectory, ".\\");
    EXPECT_EQ(o.LogoBitmap256, "LOGO256.BMP");
    EXPECT_EQ(o.LogoBitmap16, "LOGO16.BMP");
    EXPECT_EQ(o.TitleBitmap256, "TITLE256.BMP");
    EXPECT_EQ(o.TitleBitmap16, "TITLE16.BMP");
    EXPECT_EQ(o.StarFieldsList, "FIELDS.DAT");
    EXPECT_EQ(o.SpectraIndexList, "INDEX.SPI");
    EXPECT_EQ(o.AtlasFilesList, "ATLASES.LST");
    EXPECT_EQ(o.SpectralLineList, "LINES.LNL");
    EXPECT_EQ(o.UnknownsList, "UNKNOWNS.LST") << "Cancel in the second run changed nothing";
    EXPECT_EQ(o.MainHelpList, "MAINHELP.LST");
    EXPECT_EQ(o.ClassifyHelpList, "CLASHELP.LST");
    EXPECT_EQ(o.UserHelpFile, "USER.HLP");
    EXPECT_EQ(o.ReminderFile, "A_VERY_LONG_");
    EXPECT_EQ(o.SpreadsheetProgram, "/usr/bin/gnumeric");
    EXPECT_EQ(o.LogFile, "logs/ORVELog.log");
    EXPECT_EQ(o.HelpFile, "ORVEHelp.hlp") << "no control for it";
    // Leaving the options dialog by Cancel asks nothing, though the names from the inner dialog
    // are already in force.
    EXPECT_EQ(MessageCount("Use as Defaults?"), 0);
    ExpectAllScriptsUsed();
}

TEST_F(InstructorOptions, TheTelescopeDialogLimitsAndFallsBack) {
    // Builds a reader for one field of one telescope. The index and the member pointer are
    // captured by value, because the reader is kept in the table long after this call. Converting
    // to double lets whole numbers and singles share one type.
    const auto field = [](std::size_t t, auto member) {
        return [t, member](const ExerciseOptions& o) { return static_cast<double>(o.Telescopes[t].*member); };
    };
    using app::TelescopeParams;
    const auto availability = [&](std::size_t t) { return field(t, &TelescopeParams::Availability); };
    const auto minAlloc = [&](std::size_t t) { return field(t, &TelescopeParams::MinAlloc); };
    const auto maxAlloc = [&](std::size_t t) { return field(t, &TelescopeParams::MaxAlloc); };
    const auto reapply = [&](std::size_t t) { return field(t, &TelescopeParams::ReapplyWaitMin); };
    const auto scope = [&](std::size_t t) { return field(t, &TelescopeParams::ScopeFactor); };
    const auto finder = [&](std::size_t t) { return field(t, &TelescopeParams::FinderFactor); };
    // Numbers are cut to the limits, 0 to 1 for availability and 1 to 255 for an allocation, so
    // 1.5 becomes 1.0 and 300 becomes 255. Text that is no number takes a fallback of its own for
    // each telescope: a min of 12 for the 1 m but 8 for the 4 m. "2.5" counts as no whole number
    // and gives 12 rather than 2. Factors may be negative, so -2.5 is kept.
    const std::vector<FieldCase> cases = {
        {"1 m availability 1.5", ScopeField(1, ScopeAvailability), "1.5", availability(1), 1.0},
        {"1 m availability -0.2", ScopeField(1, ScopeAvailability), "-0.2", availability(1), 0.0},
        {"1 m availability not a number", ScopeField(1, ScopeAvailability), "abc", availability(1), 0.5},
        {"4 m availability not a number", ScopeField(2, ScopeAvailability), "abc", availability(2), 0.25},
        {"4 m availability .75", ScopeField(2, ScopeAvailability), ".75", availability(2), 0.75},
        {"1 m min alloc 0", ScopeField(1, ScopeMinAlloc), "0", minAlloc(1), 1},
        {"1 m max alloc 300", ScopeField(1, ScopeMaxAlloc), "300", maxAlloc(1), 255},
        {"1 m min alloc not whole", ScopeField(1, ScopeMinAlloc), "2.5", minAlloc(1), 12},
        {"1 m min alloc equal to max", ScopeField(1, ScopeMinAlloc), "40", minAlloc(1), 40},
        {"1 m max alloc with a leading blank", ScopeField(1, ScopeMaxAlloc), " 30", maxAlloc(1), 30},
        {"4 m max alloc not a number", ScopeField(2, ScopeMaxAlloc), "x", maxAlloc(2), 16},
        {"1 m reapply wait not a number", ScopeField(1, ScopeReapplyWait), "abc", reapply(1), 10},
        {"4 m reapply wait not a number", ScopeField(2, ScopeReapplyWait), "abc", reapply(2), 15},
        {"4 m reapply wait -5", ScopeField(2, ScopeReapplyWait), "-5", reapply(2), 1},
        {"4 m min alloc not a number", ScopeField(2, ScopeMinAlloc), "", minAlloc(2), 8},
        {"0.4 m scope factor not a number", ScopeField(0, ScopeScopeFactor), "x", scope(0), 0.0},
        {"0.4 m finder factor 1.25", ScopeField(0, ScopeFinderFactor), "1.25", finder(0), 1.25},
        {"1 m scope factor not a number", ScopeField(1, ScopeScopeFactor), "x", scope(1), 2.0},
        {"1 m finder factor not a number", ScopeField(1, ScopeFinderFactor), "x", finder(1), 1.0},
        {"4 m scope factor not a number", ScopeField(2, ScopeScopeFactor), "x", scope(2), 5.0},
        {"4 m finder factor not a number", ScopeField(2, ScopeFinderFactor), "x", finder(2), 2.0},
        {"4 m scope factor -2.5", ScopeField(2, ScopeScopeFactor), "-2.5", scope(2), -2.5},
    };
    ExpectStored(cases, [&](const FieldCase& c) {
        ScriptInstructor([](DialogDriver& d) {
            // OK in the inner dialog is enough to change the options; the Cancel here neither
            // takes that back nor asks about saving.
            d.Press(IdScopesButton);
            d.Press(IdCancel);
        });
        host().ScriptDialog("Scope_Params", [&c](DialogDriver& d) {
            d.Type(c.Id, c.Typed);
            d.Press(IdOk);
        });
    });
}

// What the rest of the program cannot work with is refused with the field and the rule, and the
// dialog stays open with what was typed, changing nothing, until the instructor mends it.
TEST_F(InstructorOptions, RangesThatCannotWorkAreRefusedAndTheDialogStaysOpen) {
    struct Case {
        const char* what;
        const char* dialog;  // where the entry is typed; reached from STARTUP but for STARTUP itself
        int button;          // the STARTUP button that opens it
        // The entries that together break the rule, typed in this order before the first OK.
        std::vector<std::pair<int, std::string>> refused;
        // The single entry that puts things right; the other fields keep what was typed before.
        std::pair<int, std::string> mended;
        const char* caption;
        // Quotes the values as the dialog understood them, after fallback and limits, not the
        // typed text: "x" appears as 4500 and "999" as 255.
        std::string message;
    };
    // Without a separator at its end it would need 81 characters, one more than the options keep.
    const std::string eighty(80, 'd');
    // The rows sit close to the limit: an End of 3999 over a Start of 3900 is 99 apart and
    // refused, 4000 is exactly 100 and accepted. Likewise a min equal to the max, 30 and 30 or 16
    // and 16, is enough to mend the telescope rows.
    const std::vector<Case> cases = {
        {"a range running backwards", "STARTUP", 0, {{IdWavelengthStart, "4500"}, {IdWavelengthEnd, "4000"}},
         {IdWavelengthStart, "3900"}, "Startup Parameters/Options",
         "Wavelength Range: the End (4000) must lie at least 100 Angstroms above the Start (4500)."},
        {"a range narrower than 100 Angstroms", "STARTUP", 0, {{IdWavelengthEnd, "3999"}},
         {IdWavelengthEnd, "4000"}, "Startup Parameters/Options",
         "Wavelength Range: the End (3999) must lie at least 100 Angstroms above the Start (3900)."},
        {"an End that falls back below the Start", "STARTUP", 0, {{IdWavelengthStart, "5000"}, {IdWavelengthEnd, "x"}},
         {IdWavelengthEnd, "5600"}, "Startup Parameters/Options",
         "Wavelength Range: the End (4500) must lie at least 100 Angstroms above the Start (5000)."},
        {"a 1 m min alloc above its max", "Scope_Params", IdScopesButton,
         {{ScopeField(1, ScopeMinAlloc), "30"}, {ScopeField(1, ScopeMaxAlloc), "5"}}, {ScopeField(1, ScopeMaxAlloc), "30"},
         "Telescope Parameters", "1m (40\") Telescope: Min Alloc (30) must not be above Max Alloc (5)."},
        {"a 4 m min alloc clamped above its max", "Scope_Params", IdScopesButton,
         {{ScopeField(2, ScopeMinAlloc), "999"}}, {ScopeField(2, ScopeMinAlloc), "16"}, "Telescope Parameters",
         "4m (160\") Telescope: Min Alloc (255) must not be above Max Alloc (16)."},
        {"a directory with no room for its separator", "STARTUP2", IdFilesButton, {{IdDataDirectory, eighty}},
         {IdDataDirectory, ""}, "File Name Options",
         "Directory Path: at most 79 characters, so that its final \\ fits in the 80 the options keep."},
    };
    int ran = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewRun();
        CopySpineData();
        const std::string before = DefaultFile();
        WriteFile("Specopts.ini", before);
        // One script holds both attempts, as the dialog does not close in between. It is played
        // during the login below, while the case and the test are still alive.
        const Script entry = [&c, this](DialogDriver& d) {
            for (const auto& [id, text] : c.refused) d.Type(id, text);
            d.Press(IdOk);
            EXPECT_FALSE(d.Target().Ended()) << "the dialog stays open";
            // The fields still show the raw text, such as "x" or "999", although the message
            // speaks of the values read from it.
            for (const auto& [id, text] : c.refused) EXPECT_EQ(d.Text(id), text) << "what was typed stays";
            EXPECT_EQ(LastMessage(c.caption), c.message);
            EXPECT_EQ(StyleOf(c.caption), platform::MbOk | platform::MbIconExclamation);
            d.Type(c.mended.first, c.mended.second);
            d.Press(IdOk);
        };
        // Button 0 stands for the options dialog itself; otherwise that dialog just opens the
        // inner one and then presses OK.
        if (c.button == 0) {
            ScriptInstructor(entry);
        } else {
            ScriptInstructor([&c](DialogDriver& d) {
                d.Press(c.button);
                d.Press(IdOk);
            });
            host().ScriptDialog(c.dialog, entry);
        }
        // The refusal bears the caption of the dialog it belongs to. One answer is queued, as the
        // mended entry must pass at the second OK.
        host().AnswerMessage(c.caption, IdOk);
        host().AnswerMessage("Use as Defaults?", IdNo);
        const int beeps = host().BeepCount();
        auto& main = LogIn();
        EXPECT_EQ(host().BeepCount() - beeps, 1) << "one beep with the refusal";
        const ExerciseOptions& o = *main.Options;
        // The rules that hold after each case, whichever field it was about: a range of at least
        // 100, min not above max for each telescope, and a directory that is empty or ends in a
        // separator.
        EXPECT_GE(o.WavelengthEnd - o.WavelengthStart, 100.0f);
        for (const auto& t : o.Telescopes) EXPECT_LE(t.MinAlloc, t.MaxAlloc);
        EXPECT_TRUE(o.DataDirectory.empty() || o.DataDirectory.back() == '\\') << o.DataDirectory;
        EXPECT_EQ(ReadFile("Specopts.ini"), before);
        ExpectAllScriptsUsed();
        ++ran;
    }
    EXPECT_EQ(ran, static_cast<int>(cases.size()));
}

TEST_F(InstructorOptions, TheTelescopeDialogShowsTheRecordsAndFixesTheSmallTelescope) {
    WriteOptions([](ExerciseOptions& o) {
        o.Telescopes[0].Availability = 0.3f;  // an older file's values for the 0.4 m
        o.Telescopes[0].MinAlloc = 4;
        o.Telescopes[0].MaxAlloc = 5;
        o.Telescopes[0].ReapplyWaitMin = 6;
        // Lies exactly between 4.12 and 4.13 and is exact in binary, so the even digit wins and
        // the field shows "4.12".
        o.Telescopes[2].ScopeFactor = 4.125f;  // shown rounded, halves to even
    });
    ShownTexts shown;
    std::string caption;
    ScriptInstructor([](DialogDriver& d) {
        d.Press(IdScopesButton);
        d.Press(IdScopesButton);
        d.Press(IdCancel);
    });
    host().ScriptDialog("Scope_Params", [&](DialogDriver& d) {
        caption = d.Target().Template().Caption;
        shown = TextsOf(d, {ScopeField(0, ScopeName), ScopeField(0, ScopeSite), ScopeField(0, ScopeScopeFactor),
                            ScopeField(1, ScopeName), ScopeField(1, ScopeAvailability),
                            ScopeField(1, ScopeMinAlloc), ScopeField(1, ScopeMaxAlloc),
                            ScopeField(1, ScopeReapplyWait), ScopeField(1, ScopeFinderFactor),
                            ScopeField(2, ScopeSite), ScopeField(2, ScopeScopeFactor)});
        d.Type(ScopeField(1, ScopeName), "Big One");
        // Longer than the site field, which keeps 35 characters.
        d.Type(ScopeField(2, ScopeSite), std::string(40, 's'));
        d.Press(IdOk);
    });
    // For the second visit; Escape has to act like Cancel and drop the name typed here.
    host().ScriptDialog("Scope_Params", [](DialogDriver& d) {
        d.Type(ScopeField(1, ScopeName), "Forgotten");
        d.Escape();
    });
    auto& main = LogIn();

    EXPECT_EQ(caption, "Telescope Parameters");
    // The ids are written out as numbers and so check ScopeField as well: the hundreds are the
    // telescope index plus one, so 205 is the min alloc of telescope 1 and 307 the scope factor of
    // telescope 2.
    const ShownTexts expected = {
        {101, "0.4m (16\") Telescope"}, {102, "Halvern College Observatory"}, {107, "0.00"},
        {201, "TRNO 0.9m (36\") Telescope"}, {203, "0.50"}, {205, "12"}, {206, "24"}, {204, "10"}, {208, "1.00"},
        {302, "Tarsel Nat'l. Obs. - Arizona"}, {307, "4.12"},
    };
    EXPECT_EQ(shown, expected);
    const auto& scopes = main.Options->Telescopes;
    // OK replaces the 0.3, 4, 5 and 6 from the file by fixed values, though nothing was typed for
    // this telescope.
    EXPECT_EQ(scopes[0].Availability, 1.0f);
    EXPECT_EQ(scopes[0].MinAlloc, 255);
    EXPECT_EQ(scopes[0].MaxAlloc, 255);
    EXPECT_EQ(scopes[0].ReapplyWaitMin, 0);
    EXPECT_EQ(scopes[1].Name, "Big One") << "Escape in the second run changed nothing";
    EXPECT_EQ(scopes[2].Site, std::string(35, 's'));
    // OK reads the fields back, touched or not, so the third decimal of 4.125 is lost just by
    // passing through the dialog.
    EXPECT_EQ(scopes[2].ScopeFactor, 4.12f) << "written back as shown";
    ExpectAllScriptsUsed();
}

TEST_F(InstructorOptions, SavedValuesAreInTheFileAndTheNextRunWorksWithThem) {
    ScriptInstructor([](DialogDriver& d) {
        d.Type(IdBaseMagnitude, "11.5");
        d.Type(IdSkyMagnitude, "20.5");
        d.Type(IdBasePhotonCount, "80");
        d.Type(IdTimerWait, "20");
        d.Type(IdWavelengthStart, "4000");
        d.Type(IdWavelengthEnd, "4600");
        // Both inner dialogs are opened before OK, so one Yes saves the entries of all three.
        d.Press(IdScopesButton);
        d.Press(IdFilesButton);
        d.Press(IdOk);
    });
    host().ScriptDialog("Scope_Params", [](DialogDriver& d) {
        d.Type(ScopeField(1, ScopeAvailability), "0.8");
        d.Type(ScopeField(1, ScopeMinAlloc), "3");
        d.Type(ScopeField(2, ScopeScopeFactor), "6.5");
        d.Press(IdOk);
    });
    host().ScriptDialog("STARTUP2", [](DialogDriver& d) {
        d.Type(IdDataDirectory, "C:\\DATA");
        d.Type(IdLogFile, "lab.log");
        d.Press(IdOk);
    });
    host().AnswerMessage("Use as Defaults?", IdYes);
    // The new directory is in force as soon as the login goes on, and again after the restart, so
    // the data must be there before either.
    CopySpineDataTo("C:\\DATA\\");
    LogIn();

    const std::string bytes = ReadFile("Specopts.ini");
    ASSERT_EQ(bytes.size(), 758u);
    // One field of the file: where it starts and the exact bytes expected there. The length of the
    // comparison is that of the expected text.
    struct Field {
        const char* What;
        std::size_t Offset;
        std::string Expected;
    };
    // Whole numbers are little-endian: 20 is 14 00 and 80 is 50 00, in hexadecimal. The explicit
    // length keeps the zero byte in the string. The directory and log name take 81 bytes, 80
    // characters and a zero, so the padding is compared too.
    const std::vector<Field> fields = {
        {"DataDirectory", 13, TextBytes("C:\\DATA\\", 81)},
        {"LogFile", 292, TextBytes("lab.log", 81)},
        {"BaseMagnitude", 396, SingleBytes(11.5f)},
        {"1 m Availability", 568, SingleBytes(0.8f)},
        {"1 m MinAlloc", 572, std::string("\3", 1)},
        {"4 m ScopeFactor", 669, SingleBytes(6.5f)},
        {"TimerWaitMs", 738, std::string("\x14\0", 2)},
        {"SkyMagnitude", 740, SingleBytes(20.5f)},
        {"WavelengthStart", 744, SingleBytes(4000.0f)},
        {"WavelengthEnd", 748, SingleBytes(4600.0f)},
        {"BasePhotonCount", 752, std::string("\x50\0", 2)},
    };
    for (const Field& f : fields) EXPECT_EQ(bytes.substr(f.Offset, f.Expected.size()), f.Expected) << f.What;

    // The next run reads them back: a star of magnitude 10 now gives 10^0.6 photons for every one
    // of a base-magnitude star, where the defaults (base magnitude 9) gave 10^-0.4.
    Restart();
    // Starts without logging in: the saved options are read at the start, before an instructor or
    // a telescope comes into play. The effective base magnitude is therefore the plain 11.5.
    auto& main = Start();
    const ExerciseOptions& o = *main.Options;
    EXPECT_EQ(o.DataDirectory, "C:\\DATA\\");
    EXPECT_EQ(o.TimerWaitMs, 20);
    EXPECT_EQ(o.BasePhotonCount, 80);
    EXPECT_EQ(o.Telescopes[1].Availability, 0.8f);
    spectrometer::PhotonReading reading;
    reading.Prepare({o.EffectiveBaseMagnitude, o.SkyMagnitude, o.WavelengthStart, o.WavelengthEnd}, "Test", 10.0L,
                    1.0L, spectrometer::Spectrum{}, 0);
    // Five magnitudes are a factor of 100, so the exponent is the difference over 2.5: (11.5 - 10)
    // / 2.5 = 0.6, about 3.98.
    EXPECT_NEAR(static_cast<double>(reading.StarFactor), std::pow(10.0, 0.6), 1e-9);
    // By the same rule the sky gives (11.5 - 20.5) / 2.5 = -3.6, about 0.00025. The tolerance is
    // tighter because the number is so small.
    EXPECT_NEAR(static_cast<double>(reading.SkyFactor), std::pow(10.0, -3.6), 1e-12);
    EXPECT_NEAR(static_cast<double>(reading.Dispersion), 1.0, 1e-12) << "600 channels over 4000 to 4600";
}

}  // namespace
}  // namespace scenarios
