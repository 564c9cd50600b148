/*
 * Drives the classification window through a scripted host and checks what becomes of a student's
 * results: recorded, reviewed, edited, saved, loaded again, printed, and the spreadsheet command
 * beside them. Answers to dialogs and message boxes are queued first, and the command sent next
 * makes the window open them and use those answers up. Record fills the window's Results,
 * ReviewLines reads them back as rows of text, and saving writes them to JSmith.CTX. That file
 * carries the results over Restart, which replaces both the application and the host.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "classification/SpClassificationWindow.h"
#include "resources/ClassifyCommandIds.h"
#include "resources/CommandIds.h"
#include "resources/ResultsDialogs.h"
#include "scenarios/ExerciseScenario.h"

namespace scenarios {
namespace {

using platform::IdCancel;
using platform::IdNo;
using platform::IdOk;
using platform::IdYes;
using platform::scripted::DialogDriver;
using platform::scripted::PrinterRecord;
namespace cls = resources::classify;
using namespace resources;

// A remark of the full 90 characters.
const std::string Remark90 = "Balmer lines weaker than in A0, Ca II K stronger; G band present; metal lines many, clear.";

// Tests that log in do so as John Smith, whose results file is then JSmith.CTX; a test that plants
// or reads that file depends on this login.
class Results : public ExerciseScenario {
protected:
    // John Smith at table 12, with the first three unknowns of the bundled list.
    app::SpectraMainWindow& StartAsJohn() {
        ScriptLogin("John Smith", "12");
        auto& main = Start();
        host().Command(main, resources::CmLogIn);
        return main;
    }
    // The list is written out here so that its order is known: the first unknown is chosen in the
    // dialog, and three CmNextOnList commands then reach the other three in turn.
    void CopyExercise() {
        CopySpineData();
        CopyBundled({"UNK01.CSP", "UNK02.CSP", "UNK03.CSP", "UNK04.CSP"});
        WriteFile("Classify.lst", "'Unknown 1' 'UNK01.CSP'\r\n'Unknown 2' 'UNK02.CSP'\r\n'Unknown 3' 'UNK03.CSP'\r\n"
                                  "'Unknown 4' 'UNK04.CSP'\r\n");
    }
    classification::SpClassificationWindow& OpenClassification(app::SpectraMainWindow& main) {
        host().Command(main, resources::CmClassifySpectra);
        auto* window = dynamic_cast<classification::SpClassificationWindow*>(main.Classification);
        // A null pointer covers both no window and a window of another type. It throws because the
        // ASSERT macros cannot be used in a function that returns a value.
        if (window == nullptr) throw std::runtime_error("no classification window");
        return *window;
    }
    // The program ends, and starts again on a new window system in the same directory.
    void Restart(app::SpectraMainWindow& main) {
        host().AnswerMessage("** Exercise Finished? **", IdOk);
        host().Command(main, resources::CmQuit);
        ASSERT_TRUE(host().LoopEnded());
        // The application is destroyed while the host it ran on still exists. References to the
        // old main and classification windows must not be used after this. The new host starts
        // with empty scripts and messages, so a later AllScriptsUsed speaks for the second run
        // alone.
        app_.reset();
        host_ = std::make_unique<platform::scripted::ScriptedHost>();
    }
    // The student records the unknown with this type, magnitude text (null: as offered) and remarks.
    void Record(classification::SpClassificationWindow& window, const std::string& type, const char* magnitude,
                const std::string& remarks) {
        // The script runs later, inside the command below, so it holds copies of the strings. The
        // object name is not typed: the record goes under whatever name the window offers. A null
        // magnitude keeps the offered text, while an empty one wipes it and gives "No Mag".
        host().ScriptDialog("SP_CLASS", [=](DialogDriver& d) {
            if (magnitude != nullptr) d.Type(RecordMagnitudeField, magnitude);
            d.Type(RecordTypeField, type);
            d.Type(RecordRemarksField, remarks);
            d.Press(IdOk);
        });
        host().Command(window, cls::CmRecord);
    }
    // Capturing lines by reference works because the dialog opens and closes within the command,
    // before this returns. Rows come in list order, so an index here is also the index to select
    // in ReviewList.
    std::vector<std::string> ReviewLines(classification::SpClassificationWindow& window) {
        std::vector<std::string> lines;
        host().ScriptDialog("CLASS_REVIEW", [&lines](DialogDriver& d) {
            lines = d.Target().Control(ReviewList).Items;
            d.Press(IdOk);
        });
        host().Command(window, cls::CmReview);
        return lines;
    }
};

TEST_F(Results, RecordsReviewedAndSavedComeBackTheNextDay) {
    ASSERT_EQ(Remark90.size(), 90u);
    CopyExercise();
    // The clock is fixed before the program starts because the date and time stand in the first
    // line of the saved file compared below.
    host().Time().Set(2026, 12, 21, 14, 30, 0);
    auto& main = StartAsJohn();
    auto& window = OpenClassification(main);
    EXPECT_EQ(MessageCount("Saved Classifications Found"), 0) << "no results file yet";
    host().ScriptDialog("SPECTRA_SELECT", [](DialogDriver& d) { d.Press(IdOk); });
    host().Command(window, cls::CmProgramList);
    Record(window, "G2 V", nullptr, "like the Sun");
    host().Command(window, cls::CmNextOnList);
    Record(window, "K0 III", nullptr, Remark90);
    host().Command(window, cls::CmNextOnList);
    Record(window, "A0 V", "", "no magnitude known");
    host().Command(window, cls::CmNextOnList);
    Record(window, "B5", nullptr, "to be deleted");
    const std::vector<std::string> recorded = {"Star 01 | 8.20 | G2 V | like the Sun",
                                               "Star 02 | 9.40 | K0 III | " + Remark90,
                                               "Star 03 | No Mag | A0 V | no magnitude known"};
    std::vector<std::string> four = recorded;
    four.push_back("Star 04 | 10.10 | B5 | to be deleted");
    EXPECT_EQ(ReviewLines(window), four);

    // The student corrects the first type and deletes the last record.
    host().ScriptDialog("CLASS_REVIEW", [](DialogDriver& d) { d.Press(ReviewEditButton); });
    // One CmReview uses both scripts: Edit in the review opens the record dialog. No row is
    // selected first, and the change lands in row 0.
    host().ScriptDialog("SP_CLASS", [](DialogDriver& d) {
        d.Type(RecordTypeField, "G3 V");
        d.Press(IdOk);
    });
    host().Command(window, cls::CmReview);
    // Rows count from zero, so 3 is the fourth record, Star 04. Deleting asks for confirmation,
    // which is queued before the command.
    host().ScriptDialog("CLASS_REVIEW", [](DialogDriver& d) {
        d.Select(ReviewList, 3);
        d.Press(ReviewDeleteButton);
    });
    host().AnswerMessage("Data Will Be Lost!", IdOk);
    host().Command(window, cls::CmReview);
    std::vector<std::string> expected = recorded;
    expected[0] = "Star 01 | 8.20 | G3 V | like the Sun";
    EXPECT_EQ(ReviewLines(window), expected);

    host().AnswerMessage("Saving Classifications", IdOk);
    host().Command(window, cls::CmSaveToFile);
    EXPECT_EQ(LastMessage("Saving Classifications"), "Writing Classifications to JSmith.CTX");
    // Text fields are quoted and the magnitude is not, with tabs between. A record without a
    // magnitude keeps its place as two tabs in a row, as Star 03 shows.
    EXPECT_EQ(ReadFile("JSmith.CTX"),
              "\"12-21-2026\"\t\"14:30\"\r\n\"Table Number: 12\"\r\n\r\n\"John Smith\"\r\n\r\n"
              "\"Object\"\t\"V Mag\"\t\"Spectrum\"\t\"Remarks\"\r\n"
              "\"Star 01\"\t8.20\t\"G3 V\"\t\"like the Sun\"\r\n"
              "\"Star 02\"\t9.40\t\"K0 III\"\t\"" + Remark90 + "\"\r\n"
              "\"Star 03\"\t\t\"A0 V\"\t\"no magnitude known\"\r\n");
    host().AnswerMessage("Returning to Main Window", IdYes);
    host().Command(window, cls::CmBack);
    EXPECT_EQ(LastMessage("Returning to Main Window"), "Leave Classification Window Now?");
    EXPECT_TRUE(window.IsMinimized());
    Restart(main);

    auto& next = StartAsJohn();
    // The question comes up while the window opens, as soon as a results file is found, so both
    // answers must be queued before OpenClassification.
    host().AnswerMessage("Saved Classifications Found", IdYes);
    host().AnswerMessage("Load Classifications", IdOk);
    auto& again = OpenClassification(next);
    EXPECT_TRUE(again.ResultsLoaded);
    EXPECT_EQ(ReviewLines(again), expected);
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

TEST_F(Results, BackWarnsWithABeepWhileTheResultsAreNeitherSavedNorPrinted) {
    CopyExercise();
    auto& main = StartAsJohn();
    auto& window = OpenClassification(main);
    host().AnswerMessage("Returning to Main Window", IdNo);
    host().Command(window, cls::CmBack);
    EXPECT_EQ(LastMessage("Returning to Main Window"), "Leave Classification Window Now?")
        << "a fresh window has nothing to save";

    Record(window, "G2 V", "5", "");
    // The count is taken after recording, so the single beep expected below belongs to the Back
    // command.
    const int beeps = host().BeepCount();
    host().AnswerMessage("Returning to Main Window", IdNo);
    host().Command(window, cls::CmBack);
    EXPECT_EQ(LastMessage("Returning to Main Window"),
              "You Must Return to the Classification\r\nWindow To Print/Save Your Results.\r\n\r\n"
              "Leave Classification Window Now?");
    EXPECT_EQ(host().BeepCount(), beeps + 1);
    EXPECT_FALSE(window.IsMinimized()) << "No stays";

    // Printed, the results need no warning; the window goes and comes back with them.
    host().Command(window, cls::CmPrint);
    EXPECT_TRUE(host().PrinterLog().Ended);
    host().AnswerMessage("Returning to Main Window", IdYes);
    host().Command(window, cls::CmBack);
    EXPECT_EQ(LastMessage("Returning to Main Window"), "Leave Classification Window Now?");
    EXPECT_TRUE(window.IsMinimized());
    // The same window is restored rather than a new one made, so the reference taken earlier still
    // serves and the record is still in it.
    host().Command(main, resources::CmClassifySpectra);
    EXPECT_FALSE(window.IsMinimized());
    EXPECT_EQ(window.Results.Count(), 1);
}

TEST_F(Results, AnEarlierFileNotLoadedIsAppendedToAndItsBadLinesLoadAsTheyCome) {
    CopyExercise();
    // This header has two lines where a saved one has six, yet neither line may come back as a
    // record. "bad" is no number and loads as no magnitude. The unquoted line loses its first
    // character and is cut to twelve, giving "arbage witho" with empty type and remarks.
    WriteFile("JSmith.CTX", "\"old header\"\r\n\"Object\"\t\"V Mag\"\r\n\"Old\"\tbad\t\"F5\"\t\"kept\"\r\n"
                            "garbage without quotes\r\n");
    auto& main = StartAsJohn();
    host().AnswerMessage("Saved Classifications Found", IdNo);
    auto& window = OpenClassification(main);
    EXPECT_TRUE(window.Results.IsEmpty());
    Record(window, "M2 Iab", "1.5", "red");
    // Answering No to rewriting means appending, so after the restart the two old lines load ahead
    // of the new record.
    host().AnswerMessage("Rewrite Current File?", IdNo);
    host().AnswerMessage("Saving Classifications", IdOk);
    host().Command(window, cls::CmSaveToFile);
    EXPECT_EQ(LastMessage("Saving Classifications"), "Appending Classifications to JSmith.CTX");
    Restart(main);

    auto& next = StartAsJohn();
    host().AnswerMessage("Saved Classifications Found", IdYes);
    host().AnswerMessage("Load Classifications", IdOk);
    auto& again = OpenClassification(next);
    EXPECT_EQ(ReviewLines(again), (std::vector<std::string>{"Old | No Mag | F5 | kept", "arbage witho | No Mag |  | ",
                                                            " | 1.50 | M2 Iab | red"}))
        << "with no unknown loaded the record has no name";
}

TEST_F(Results, WithoutAnUnknownRecordOffersAnEmptyRecordAndThenEditsTheFirst) {
    CopyExercise();
    auto& main = StartAsJohn();
    auto& window = OpenClassification(main);
    std::vector<std::string> offered;
    const auto record = [&](const std::string& type) {
        host().ScriptDialog("SP_CLASS", [&offered, type](DialogDriver& d) {
            // The fields are read before anything is typed, so offered holds what the window put
            // there itself.
            offered = {d.Text(RecordObjectField), d.Text(RecordMagnitudeField), d.Text(RecordTypeField)};
            d.Type(RecordTypeField, type);
            d.Press(IdOk);
        });
        host().Command(window, cls::CmRecord);
    };
    record("F0");
    EXPECT_EQ(offered, (std::vector<std::string>{"", "", ""}));
    // The first record was stored under an empty name. With still no unknown loaded, the name
    // looked up is empty again, so that record is found and edited, and the count stays at 1.
    record("F5");
    EXPECT_EQ(offered, (std::vector<std::string>{"", "", "F0"})) << "the empty name finds the first record";
    EXPECT_EQ(window.Results.Count(), 1);
}

TEST_F(Results, PrintingFromTheWindowBreaksPagesAndCanBeCancelled) {
    CopyExercise();
    auto& main = StartAsJohn();
    auto& window = OpenClassification(main);
    host().AnswerMessage("No Results Recorded", IdOk);
    host().Command(window, cls::CmPrint);
    EXPECT_EQ(LastMessage("No Results Recorded"), "Nothing To Print!");
    EXPECT_EQ(host().BeepCount(), 0);

    // Eight lines of header and one record fill a page of 15 lines (lines 4 to 12) exactly.
    PrinterRecord& printer = host().PrinterLog();
    printer.CharacterHeight = 10;
    // A line takes 15 units, so 225 units make 15 lines. Nine of them carry text and six stay
    // blank as margins.
    printer.VerticalResolution = 15 * 15;
    Record(window, "G2 V", nullptr, "");
    host().Command(window, cls::CmPrint);
    ASSERT_EQ(printer.Pages.size(), 1u) << "no empty page after a full one";
    EXPECT_EQ(printer.Pages[0].size(), 9u);
    EXPECT_TRUE(printer.Ended);
    EXPECT_TRUE(window.Results.PrintedMark);

    Record(window, "G3 V", nullptr, std::string(90, 'x'));
    // The variable refers to the host's own log, so this empties it in place. It also resets the
    // page settings, which is why the resolution is set after it.
    printer = PrinterRecord{};
    printer.VerticalResolution = 7 * 15;  // one line a page
    // The script is run again as printing goes on and presses Cancel once three pages exist. At
    // one line a page (7 lines less 6 of margin) the eight header lines alone would take eight
    // pages, so stopping at 3 shows that the cancel took effect.
    host().ScriptModeless("ABORTDIALOG", [&printer](DialogDriver& d) {
        if (printer.Pages.size() == 3) d.Press(AbortCancelButton);
    });
    host().Command(window, cls::CmPrint);
    EXPECT_TRUE(printer.Abandoned);
    EXPECT_EQ(printer.Pages.size(), 3u);
    EXPECT_FALSE(window.Results.PrintedMark) << "a cancelled print is no print";
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

TEST_F(Results, TheSpreadsheetCommandStartsTheConfiguredProgramOnce) {
    CopySpineData();
    // The options must be on disk before Start. Without the login requirement the window can be
    // opened directly.
    WriteOptions([](app::ExerciseOptions& o) {
        o.LoginRequired = false;
        o.SpreadsheetProgram = "/usr/bin/localc --norestore";
    });
    auto& main = Start();
    auto& window = OpenClassification(main);
    host().AnswerMessage("Cannot Run Spreadsheet!", IdOk);
    host().Command(window, cls::CmSpreadsheet);
    EXPECT_EQ(LastMessage("Cannot Run Spreadsheet!"),
              "Unable to Execute /usr/bin/localc --norestore\r\n\r\nCode = 2 - File Not Found");
    EXPECT_EQ(window.SpreadsheetInstance, 0);

    // The program is installed under its path alone, while the option also holds an argument: the
    // command line has to be split into words before the program is looked up.
    host().InstallProgram("/usr/bin/localc");
    host().Command(window, cls::CmSpreadsheet);
    ASSERT_EQ(host().Programs().size(), 1u);
    EXPECT_EQ(host().Programs()[0].Words, (std::vector<std::string>{"/usr/bin/localc", "--norestore"}));
    host().AnswerMessage("Module Already Loaded", IdOk);
    host().Command(window, cls::CmSpreadsheet);
    EXPECT_EQ(host().Programs().size(), 1u);
    // Once the running copy has ended, the command starts a second one instead of reporting it as
    // loaded.
    host().EndProgram(window.SpreadsheetInstance);
    host().Command(window, cls::CmSpreadsheet);
    EXPECT_EQ(host().Programs().size(), 2u);
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

TEST_F(Results, WithoutASpreadsheetProgramTheCommandIsGrayed) {
    CopySpineData();
    WriteOptions([](app::ExerciseOptions& o) { o.LoginRequired = false; });
    auto& main = Start();
    auto& window = OpenClassification(main);
    // The host throws when a grayed command is sent, and that is how the test sees the state of
    // the menu item.
    EXPECT_THROW(host().Command(window, cls::CmSpreadsheet), platform::scripted::ScriptError);
}

}  // namespace
}  // namespace scenarios
