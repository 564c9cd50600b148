#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "accounting/FileStem.h"
#include "classification/ClassificationWindowFixture.h"

namespace classification::testing {
namespace {

using platform::IdCancel;
using platform::IdNo;
using platform::IdOk;
using platform::IdYes;
using platform::scripted::ProgramExit;

// The saved-spectra list is written to the current directory: these tests run inside their own.
class UnknownSpectraTest : public ClassificationWindowTest {
protected:
    UnknownSpectraTest() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(directory.Path());
    }
    ~UnknownSpectraTest() override { std::filesystem::current_path(previous_); }

    // The saved-spectra lists in the current directory.
    std::vector<std::string> ListFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory.Path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("USRLIST")) names.push_back(name);
        }
        return names;
    }

    // Picks entry `index` of "SPECTRA_SELECT" and keeps the names it listed.
    void PickSpectrum(int index, std::vector<std::string>* listed = nullptr, int* preselected = nullptr) {
        host.ScriptDialog("SPECTRA_SELECT", [=](DialogDriver& d) {
            if (listed != nullptr) *listed = d.Target().Control(101).Items;
            if (preselected != nullptr) *preselected = d.Target().ListSelection(101);
            d.Select(101, index);
            d.Press(IdOk);
        });
    }

    std::string LastText() const { return host.Messages().empty() ? "<none>" : host.Messages().back().Text; }

private:
    std::filesystem::path previous_;
};

TEST_F(UnknownSpectraTest, TheUnknownIsNamedByItsHeaderOrByTheList) {
    struct Case {
        std::string header;
        std::string displayName;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"HD 12345 Long", "From the List", "HD 12345 Lon"},
        {"", "A Long Display Name", "A Long Displ"},
    };
    ASSERT_FALSE(cases.empty());
    SpClassificationWindow& w = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.displayName);
        WriteFlat("U.SPC", c.header, 0.5);
        w.LoadUnknown("U.SPC", c.displayName);
        ASSERT_NE(w.Unknown, nullptr);
        EXPECT_EQ(w.UnknownName, c.shown) << "cut to 12 characters";
        EXPECT_EQ(Pixel(200, MiddleBaseline - 50), platform::Black) << "drawn at once";
    }
}

// An unknown garbled part-way is loaded as far as it goes and the line that is not a sample is
// told, with the file.
TEST_F(UnknownSpectraTest, AnUnknownGarbledPartWayIsToldAtItsLine) {
    SpClassificationWindow& w = Open();
    WriteText("U.SPC", "'Garbled' 8.0\r\n3900 0.5\r\n4200 zero\r\n4500 0.5\r\n");
    host.AnswerMessage("Spectrum File", platform::IdOk);
    w.LoadUnknown("U.SPC", "Garbled");
    ASSERT_NE(w.Unknown, nullptr) << "loaded as far as it goes";
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0].Text,
              "Line 3 of the spectrum file " + options.DataDirectory + "U.SPC is not a wavelength and an intensity.\r\n\r\n"
              "It is read as 0: the spectrum is shown as far as its file can be read, and may be wrong from that "
              "line on.");
    WriteFlat("U.SPC", "Whole", 0.5);
    w.LoadUnknown("U.SPC", "Whole");
    EXPECT_EQ(host.Messages().size(), 1u) << "a whole file says nothing";
}

TEST_F(UnknownSpectraTest, FilesThatCannotBeReadOfferToEndTheExercise) {
    struct Case {
        const char* what;
        std::function<void(SpClassificationWindow&)> act;
        std::string text;
        std::function<void(SpClassificationWindow&)> afterNo;
    };
    const std::string dir = options.DataDirectory;
    WriteSpectrum("LONG.SPC", "Long", 0, 65536, [](int) { return 0.5; });  // one line more than a spectrum holds
    const std::vector<Case> cases = {
        {"a spectrum file", [](SpClassificationWindow& w) { w.LoadUnknown("GONE.SPC", "Gone"); },
         "Cannot Access Spectrum File\r\n" + dir + "GONE.SPC\r\nIOResult = 2: No such file or directory\r\n\r\nTerminate Exercise?",
         [](SpClassificationWindow& w) {
             EXPECT_EQ(w.Unknown, nullptr);
             EXPECT_EQ(w.UnknownName, "Gone");
         }},
        {"a spectrum file too long", [](SpClassificationWindow& w) { w.LoadUnknown("LONG.SPC", "Long"); },
         "Spectrum File Too Long\r\n" + dir + "LONG.SPC\r\nMore Than 65536 Data Lines\r\n\r\nTerminate Exercise?",
         [](SpClassificationWindow& w) { EXPECT_EQ(w.Unknown, nullptr); }},
        {"the unknowns list", [this](SpClassificationWindow& w) { host.Command(w, CmProgramList); },
         "Cannot Access Spectra List\r\n" + dir + "Classify.lst\r\nIOResult = 2: No such file or directory\r\n\r\nTerminate Exercise?",
         [](SpClassificationWindow& w) {
             EXPECT_EQ(w.ProgramList, nullptr);
             EXPECT_FALSE(w.GetMenu()->IsCommandAvailable(CmNextOnList));
         }},
        {"the atlas list", [this](SpClassificationWindow& w) { host.Command(w, CmAtlas); },
         "Cannot Access Atlas List\r\n" + dir + "Atlas2.lst\r\nIOResult = 2: No such file or directory\r\n\r\nTerminate Exercise?",
         [this](SpClassificationWindow&) { EXPECT_EQ(slot, nullptr) << "No closes the window"; }},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpClassificationWindow& w = Open();
        host.AnswerMessage("File Error", IdNo);
        c.act(w);
        EXPECT_EQ(LastText(), c.text);
        EXPECT_EQ(host.Messages().back().Style, platform::MbYesNo | platform::MbIconExclamation);
        c.afterNo(w);
        if (slot != nullptr) w.Destroy();
        host.ProcessPending();

        SpClassificationWindow& again = Open();
        host.AnswerMessage("File Error", IdYes);
        try {
            c.act(again);
            ADD_FAILURE() << "Yes must end the program";
        } catch (const ProgramExit& exit) {
            EXPECT_EQ(exit.Code, platform::ExitFileError);
        }
        again.Destroy();
        host.ProcessPending();
    }
}

TEST_F(UnknownSpectraTest, TheProgramListIsSteppedThroughWithoutWrappingAround) {
    WriteFlat("A.SPC", "", 0.3);
    WriteFlat("B.SPC", "", 0.6);
    WriteText("Classify.lst", "'Star A' 'A.SPC'\r\n'Star B' 'B.SPC'\r\n");
    SpClassificationWindow& w = Open();
    std::vector<std::string> listed;
    int preselected = -1;
    PickSpectrum(0, &listed, &preselected);
    host.Command(w, CmProgramList);
    EXPECT_EQ(listed, (std::vector<std::string>{"Star A", "Star B"}));
    EXPECT_EQ(preselected, 0);
    EXPECT_EQ(w.UnknownName, "Star A");
    EXPECT_TRUE(w.GetMenu()->IsCommandAvailable(CmNextOnList));

    host.Command(w, CmNextOnList);
    EXPECT_EQ(w.UnknownName, "Star B");
    EXPECT_EQ(Pixel(200, MiddleBaseline - 60), platform::Black);

    host.AnswerMessage("No More Spectra", IdOk);
    host.Command(w, CmNextOnList);
    EXPECT_EQ(LastText(), "You Are at the End of the Spectra List");
    EXPECT_EQ(host.Messages().back().Style, platform::MbOk);
    EXPECT_EQ(host.BeepCount(), 1);
    EXPECT_EQ(w.UnknownName, "Star B");

    // The list is read once; the dialog starts from the entry last taken, and Cancel loads nothing.
    std::filesystem::remove(directory.Path() / "Classify.lst");
    host.ScriptDialog("SPECTRA_SELECT", [&](DialogDriver& d) {
        preselected = d.Target().ListSelection(101);
        d.Press(IdCancel);
    });
    host.Command(w, CmProgramList);
    EXPECT_EQ(preselected, 1);
    EXPECT_EQ(w.UnknownName, "Star B");
    EXPECT_TRUE(host.AllScriptsUsed()) << host.UnusedScripts();
}

TEST_F(UnknownSpectraTest, SavedSpectraAreTheStudentsOwnWhenFileAccessIsRestricted) {
    const std::filesystem::path data = directory.Path() / "data";
    std::filesystem::create_directories(data / "JSMITDIR.CSP");
    options.DataDirectory = data.string() + "/";
    for (const char* name : {"JSMIT001.CSP", "jsmit002.csp", "OTHER001.CSP"}) {
        std::ofstream(data / name, std::ios::binary) << "3900.00 0.4\r\n4500.00 0.4\r\n";
    }
    struct Case {
        bool restricted;
        std::vector<std::string> listed;
    };
    const std::vector<Case> cases = {
        {true, {"JSMIT001.CSP", "jsmit002.csp"}},
        {false, {"JSMIT001.CSP", "OTHER001.CSP", "jsmit002.csp"}},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.restricted ? "restricted" : "all files");
        options.RestrictFileAccess = c.restricted;
        SpClassificationWindow& w = Open();
        w.GetMenu()->EnableCommand(CmNextOnList, true);
        std::vector<std::string> listed;
        std::vector<std::string> listFiles;
        host.ScriptDialog("SPECTRA_SELECT", [&](DialogDriver& d) {
            listed = d.Target().Control(101).Items;
            listFiles = ListFiles();
            d.Select(101, 1);
            d.Press(IdOk);
        });
        host.Command(w, CmSavedSpectra);
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(w.UnknownName, c.listed[1]);
        EXPECT_NE(w.Unknown, nullptr);
        EXPECT_FALSE(w.GetMenu()->IsCommandAvailable(CmNextOnList));
        // Read back and gone before the student chooses: nothing of it outlives its use.
        EXPECT_EQ(listFiles, std::vector<std::string>{});
        EXPECT_EQ(ListFiles(), std::vector<std::string>{});
        w.Destroy();
        host.ProcessPending();
    }
}

// The stem names the saved readings, and the saved-spectra list quotes their names with "'".
TEST_F(UnknownSpectraTest, ReadingOfAStudentWithAnApostropheLoadsFromTheSavedSpectraList) {
    login.SetName(1, "Sean O'Brien");
    login.SetFileStem(accounting::MakeFileStem(login.Name1(), true));
    options.RestrictFileAccess = true;
    const std::string saved = login.FileStem().substr(0, 5) + "007.CSP";
    WriteFlat(saved, "Vega", 0.5);
    SpClassificationWindow& w = Open();
    PickSpectrum(0);
    host.Command(w, CmSavedSpectra);
    EXPECT_NE(w.Unknown, nullptr) << saved << " loads; last message: " << LastText();
    EXPECT_EQ(w.UnknownName, "Vega");
    EXPECT_TRUE(host.AllScriptsUsed()) << host.UnusedScripts();
}

TEST_F(UnknownSpectraTest, LinkPlantedAtTheSavedSpectraListIsNotWrittenThrough) {
    WriteFlat("JSMIT001.CSP", "Vega", 0.5);
    WriteText("victim.txt", "keep me");
    std::filesystem::create_symlink(directory.Path() / "victim.txt", directory.Path() / "USRLIST.TMP");
    SpClassificationWindow& w = Open();
    PickSpectrum(0);
    host.Command(w, CmSavedSpectra);
    EXPECT_EQ(w.UnknownName, "Vega");
    std::ifstream in(directory.Path() / "victim.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "keep me");
}

TEST_F(UnknownSpectraTest, WithoutSavedSpectraOrTheirListNothingIsOffered) {
    SpClassificationWindow& w = Open();
    host.AnswerMessage("No .CSP Files", IdOk);
    host.Command(w, CmSavedSpectra);
    EXPECT_EQ(LastText(), "No Saved Spectra Found");
    EXPECT_EQ(host.Messages().back().Style, platform::MbOk | platform::MbIconExclamation);

    WriteText("JSMIT001.CSP", "3900.00 0.4\r\n4500.00 0.4\r\n");
    // A current directory that is gone takes no new file, whoever runs the test.
    std::filesystem::create_directories(directory.Path() / "gone");
    std::filesystem::current_path(directory.Path() / "gone");
    std::filesystem::remove(directory.Path() / "gone");
    host.AnswerMessage("File Error!", IdOk);
    host.Command(w, CmSavedSpectra);
    std::filesystem::current_path(directory.Path());
    EXPECT_TRUE(LastText().starts_with("Unable to Create USRLIST-")) << LastText();
    EXPECT_TRUE(LastText().ends_with(".TMP\r\n\r\nCannot List Saved Spectra")) << LastText();
    EXPECT_EQ(host.Messages().back().Style, platform::MbOk | platform::MbIconStop);
    EXPECT_EQ(w.Unknown, nullptr);
    EXPECT_TRUE(host.AllScriptsUsed()) << host.UnusedScripts();
}

TEST_F(UnknownSpectraTest, UpAndDownWithoutAnAtlasOfferTheAtlasDialog) {
    WriteAtlas();
    SpClassificationWindow& w = Open();
    host.AnswerMessage("No Spectral Atlas Selected", IdCancel);
    host.Click(w, BnUp);
    EXPECT_EQ(LastText(), "You Must Specify a Spectral Atlas.\n\r(Select \"OK\" to access Spectral Atlas Dialog.)");
    EXPECT_EQ(host.Messages().back().Style, platform::MbOkCancel | platform::MbIconExclamation);
    EXPECT_EQ(host.BeepCount(), 1);
    EXPECT_EQ(w.AtlasWindow, nullptr);

    host.AnswerMessage("No Spectral Atlas Selected", IdOk);
    host.ScriptDialog("ATLAS_SELECT", [](DialogDriver& d) { d.Press(IdOk); });
    host.Click(w, BnDown);
    ASSERT_NE(w.AtlasWindow, nullptr);
    EXPECT_EQ(w.AtlasWindow->Current, 1) << "the dialog chose the atlas; Down did not step on";
    EXPECT_TRUE(w.AtlasWindow->IsVisible());
}

TEST_F(UnknownSpectraTest, UpAtTheFirstAndDownAtTheLastStandardOnlyBeep) {
    WriteAtlas();
    SpClassificationWindow& w = Open();
    ChooseAtlas();
    host.Click(w, BnUp);
    EXPECT_EQ(w.AtlasWindow->Current, 1);
    EXPECT_EQ(host.BeepCount(), 1);
    host.Click(w, BnDown);
    host.Click(w, BnDown);
    EXPECT_EQ(w.AtlasWindow->Current, 3);
    EXPECT_EQ(Pixel(200, TopBaseline - 60), platform::Black) << "redrawn on every step";
    host.Click(w, BnDown);
    EXPECT_EQ(w.AtlasWindow->Current, 3);
    EXPECT_EQ(host.BeepCount(), 2);
}

TEST_F(UnknownSpectraTest, TheSameAtlasKeepsItsWindowAndAnotherReplacesIt) {
    WriteAtlas();
    WriteText("OTHER.ATL", "'Only' 0 'S3.SPC'\r\n");
    WriteText("Atlas2.lst", "'Test Standards' 'TEST.ATL'\r\n'Other' 'OTHER.ATL'\r\n");
    SpClassificationWindow& w = Open();
    ChooseAtlas();
    host.Click(w, BnDown);
    SpAtlasWindow* first = w.AtlasWindow;
    first->Minimize();

    ChooseAtlas();
    EXPECT_EQ(w.AtlasWindow, first);
    EXPECT_EQ(first->Current, 2) << "the same atlas keeps its current standard";
    EXPECT_FALSE(first->IsMinimized()) << "and is shown again";

    host.ScriptDialog("ATLAS_SELECT", [](DialogDriver& d) {
        d.Select(101, 1);
        d.Press(IdOk);
    });
    host.Command(w, CmAtlas);
    ASSERT_NE(w.AtlasWindow, nullptr);
    EXPECT_NE(w.AtlasWindow, first);
    EXPECT_EQ(w.AtlasWindow->Title(), "Other");
    EXPECT_EQ(w.AtlasWindow->Count, 1);
    EXPECT_EQ(w.Children().size(), 1u) << "the old atlas window is gone";
}

}  // namespace
}  // namespace classification::testing
