/*
 * Runs the offer to load an earlier results file and the save command against a real temporary
 * directory, with scripted answers to the message boxes. Offer works out the file name and notes
 * whether a file existed and was loaded; Save goes by that state when it rewrites, asks or
 * appends, so the tests call Offer first. Answers are queued before the command that uses them,
 * and AllScriptsUsed then shows that the expected boxes did appear.
 */
#include "results/SaveCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/MessageBox.h"
#include "results/ResultsFile.h"
#include "results/ResultsFixture.h"
#include "support/FileSizeLimit.h"

namespace results {
namespace {

using testing::ResultsTest;

class SaveCommandsTest : public ResultsTest {
protected:
    void Offer() { OfferSavedResults(set, state); }
    void Save() { SaveCommand(set, state); }
    std::string LastText(const std::string& caption) const {
        for (auto it = host.Messages().rbegin(); it != host.Messages().rend(); ++it) {
            if (it->Caption == caption) return it->Text;
        }
        return "<none>";
    }

    std::string name;
    bool existed = false;
    bool loaded = false;
    // The state is tied to the three fields above, so what the commands write through it can be
    // read there directly.
    ResultsFileState state{name, existed, loaded};
};

TEST_F(SaveCommandsTest, WithoutAFileNothingIsAskedAndEverySaveWritesTheWholeSet) {
    Offer();
    EXPECT_EQ(name, options.DataDirectory + "JSmith.CTX");
    EXPECT_FALSE(existed);
    EXPECT_TRUE(host.Messages().empty());

    host.AnswerMessage("No Results Recorded", platform::IdOk);
    Save();
    EXPECT_EQ(LastText("No Results Recorded"), "Nothing To Save!");

    Add("Vega", 0.03f, "A0 V");
    host.AnswerMessage("Saving Classifications", platform::IdOk);
    Save();
    EXPECT_EQ(LastText("Saving Classifications"), "Writing Classifications to " + name);
    // The first save has made the file by now, yet the second must not ask about overwriting: it
    // writes both records anew.
    Add("Rigel", 0.13f, "B8 Ia");
    host.AnswerMessage("Saving Classifications", platform::IdOk);
    Save();
    EXPECT_TRUE(set.SavedMark);
    const std::string text = ReadText("JSmith.CTX");
    // First and last occurrence coincide only when the heading is not repeated. The count of 2
    // below rules out an append of the whole set, which would leave Vega twice and give 3.
    EXPECT_EQ(text.find("\"Object\""), text.rfind("\"Object\"")) << "one header: " << text;
    ResultsSet reread(login, options);
    ReadResultsFile(reread, name);
    EXPECT_EQ(reread.Count(), 2);

    // The save before left SavedMark true, so it is cleared by hand; otherwise the check could not
    // tell a cancelled save from a completed one.
    host.AnswerMessage("Saving Classifications", platform::IdCancel);
    set.SavedMark = false;
    Save();
    EXPECT_FALSE(set.SavedMark) << "cancelled";
    EXPECT_TRUE(host.AllScriptsUsed()) << host.UnusedScripts();
}

TEST_F(SaveCommandsTest, AnEarlierFileIsLoadedOnYesAndOkAndThenRewrittenWhole) {
    // The file on disk has a lower-case name while the login's stem is JSmith, so Offer has to
    // find it without regard to case.
    WriteText("jsmith.ctx", "\"Object\"\r\n\"Old\"\t2.00\t\"F5\"\t\"\"\r\n");
    host.AnswerMessage("Saved Classifications Found", platform::IdYes);
    host.AnswerMessage("Load Classifications", platform::IdOk);
    Offer();
    EXPECT_TRUE(existed && loaded);
    EXPECT_EQ(LastText("Saved Classifications Found"),
              "Do You Want to Review/Edit Earlier Classifications\r\nSaved In " + name + "?");
    EXPECT_EQ(LastText("Load Classifications"), "Loading Data From " + name);
    EXPECT_EQ(host.Messages().back().Style, platform::MbOkCancel);
    ASSERT_EQ(set.Count(), 1);
    EXPECT_TRUE(set.SavedMark) << "loading leaves the marks";

    Add("New", 3.0f, "G0");
    host.AnswerMessage("Saving Classifications", platform::IdOk);
    Save();
    // "Old" came in by loading and "New" was added, so a rewrite gives 2 records; appending the
    // whole set would give 3, with "Old" twice.
    ResultsSet reread(login, options);
    ReadResultsFile(reread, name);
    EXPECT_EQ(reread.Count(), 2) << "no question: the loaded file is rewritten with the whole set";
    EXPECT_TRUE(host.AllScriptsUsed()) << host.UnusedScripts();
}

TEST_F(SaveCommandsTest, AnEarlierFileNotLoadedIsOverwrittenOrAppendedToAsTheStudentSays) {
    const std::string old = "\"Object\"\r\n\"Old\"\t2.00\t\"F5\"\t\"\"\r\n";
    WriteText("JSmith.CTX", old);
    host.AnswerMessage("Saved Classifications Found", platform::IdNo);
    Offer();
    EXPECT_TRUE(existed);
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(set.IsEmpty());
    Add("New", 3.0f, "G0");

    host.AnswerMessage("Rewrite Current File?", platform::IdNo);
    host.AnswerMessage("Saving Classifications", platform::IdOk);
    Save();
    EXPECT_EQ(LastText("Rewrite Current File?"),
              "File " + name +
                  " Already Exists.  Do You\r\nWant to Overwrite the Current Contents?\r\n\r\n(\"Yes\" -> Overwrite; "
                  "\"No\" -> Append to EOF)");
    EXPECT_EQ(LastText("Saving Classifications"), "Appending Classifications to " + name);
    // Appending leaves the old bytes untouched and adds the new row alone, without a second
    // heading.
    EXPECT_EQ(ReadText("JSmith.CTX"), old + "\"New\"\t3.00\t\"G0\"\t\"\"\r\n");

    // No answer for "Saving Classifications" goes with this Cancel, as the save ends at the
    // question. The next Save asks again, since the earlier file was still never loaded.
    host.AnswerMessage("Rewrite Current File?", platform::IdCancel);
    Save();
    host.AnswerMessage("Rewrite Current File?", platform::IdYes);
    host.AnswerMessage("Saving Classifications", platform::IdOk);
    Save();
    EXPECT_EQ(LastText("Saving Classifications"), "Writing Classifications to " + name);
    // After the append the file held "Old" and "New", so a count of 1 shows that the overwrite
    // really dropped the former contents.
    ResultsSet reread(login, options);
    ReadResultsFile(reread, name);
    ASSERT_EQ(reread.Count(), 1) << "asked again, and overwritten";
    EXPECT_TRUE(host.AllScriptsUsed()) << host.UnusedScripts();
}

TEST_F(SaveCommandsTest, AFailedSaveTellsWhyKeepsTheRecordsAndCanBeTriedAgain) {
    // The directory does not exist yet, which makes the write fail. It is set before Offer because
    // Offer builds the file name from it.
    options.DataDirectory = PathOf("gone") + "/";
    Offer();
    Add("Vega", 0.03f, "A0 V");
    host.AnswerMessage("Saving Classifications", platform::IdOk);
    // Retry leads to a second attempt that fails in the same way, and Cancel then gives up. A
    // single "Saving Classifications" answer serves both attempts.
    host.AnswerMessage("Save Failed", platform::IdRetry);
    host.AnswerMessage("Save Failed", platform::IdCancel);
    Save();
    EXPECT_EQ(LastText("Save Failed"), "Unable to Save Classifications to " + name +
                                           "\r\n\r\nIOResult = 3: No such file or directory\r\n\r\nYour classifications are kept in this window.");
    EXPECT_FALSE(set.SavedMark);
    EXPECT_EQ(set.Count(), 1);

    EXPECT_TRUE(host.AllScriptsUsed()) << "retried once, then given up";

    // The student has the directory made, then saves again.
    std::filesystem::create_directories(PathOf("gone"));
    host.AnswerMessage("Saving Classifications", platform::IdOk);
    Save();
    EXPECT_TRUE(set.SavedMark);
    EXPECT_EQ(ReadText("gone/JSmith.CTX").substr(0, 1), "\"");
}

// A full disk half-way through the save: the old file stays whole and the records stay in the window.
TEST_F(SaveCommandsTest, ASaveThatRunsOutOfRoomKeepsTheOldFileAndTheRecords) {
    const std::string old = "\"Object\"\r\n\"Old\"\t2.00\t\"F5\"\t\"\"\r\n";
    WriteText("JSmith.CTX", old);
    host.AnswerMessage("Saved Classifications Found", platform::IdNo);
    Offer();
    Add("Vega", 0.03f, "A0 V", "strong Balmer lines and more remarks than the disk has room for");
    host.AnswerMessage("Rewrite Current File?", platform::IdYes);
    host.AnswerMessage("Saving Classifications", platform::IdOk);
    host.AnswerMessage("Save Failed", platform::IdCancel);
    {
        // The limit is tied to the life of this object, so the block confines it to the save and
        // the checks below run without it.
        const test_support::FileSizeLimit full;
        Save();
    }
    EXPECT_NE(LastText("Save Failed").find("Unable to Save Classifications to " + name), std::string::npos);
    EXPECT_EQ(ReadText("JSmith.CTX"), old);
    EXPECT_FALSE(set.SavedMark);
    EXPECT_EQ(set.Count(), 1);
    // JSmith.CTX is the one entry expected in the directory; a partly written second file would
    // make the count 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory), std::filesystem::directory_iterator()), 1)
        << "no temporary file left behind";
    EXPECT_TRUE(host.AllScriptsUsed()) << host.UnusedScripts();
}

}  // namespace
}  // namespace results
