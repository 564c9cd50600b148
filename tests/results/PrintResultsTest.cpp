#include "results/PrintResults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/FileNames.h"
#include "platform/MessageBox.h"
#include "resources/ResultsDialogs.h"
#include "results/ResultsFixture.h"

namespace results {
namespace {

using platform::scripted::PrinterRecord;
using testing::DialogDriver;
using testing::ResultsTest;

// An 81-column report line with the texts at their columns.
std::string Columns(std::initializer_list<std::pair<std::size_t, std::string>> texts) {
    std::string line(81, ' ');
    for (const auto& [column, text] : texts) line.replace(column, text.size(), text);
    return line;
}

class PrintResultsTest : public ResultsTest {
protected:
    // A page of `lines` lines of 15 device units (characters of 10), that is `lines` - 6 report lines.
    void PageOf(int lines) {
        printer().CharacterHeight = 10;
        printer().VerticalResolution = lines * 15;
    }
    PrinterRecord& printer() { return host.PrinterLog(); }
    // The header and heading of the fixture's report: ten lines before the records.
    static constexpr int HeaderLines = 10;
};

TEST_F(PrintResultsTest, TheReportHasItsHeaderAndFixedColumns) {
    Add("Vega", 0.03f, "A0 V", "strong Balmer lines");
    Add("Faint", -1234.56f, "M5", "");
    Add("Nameless", NoMagnitude, "K2 III", std::string(20, 'a') + " " + std::string(20, 'b'));
    foundation::CalendarDate now;
    foundation::Today(host.Clock(), now);
    const std::vector<std::string> report = ResultsReport(set, now);
    const std::vector<std::string> expected = {
        Columns({{0, "Monday December 21, 2026"}, {30, "Time:  9:05"}, {54, "Table Number: "}, {68, "7"}}),
        "",
        Columns({{0, "John Smith"}}),
        Columns({{0, "Mary Jones"}}),
        Columns({{0, "Ann Lee"}}),
        "",
        Columns({{10, "ORVE Spectral Classification Exercise - Results"}}),
        "",
        "",
        Columns({{0, "Object"}, {13, "V Mag"}, {20, "Spectrum"}, {33, "Remarks"}}),
        Columns({{0, "Vega"}, {13, "0.03"}, {20, "A0 V"}, {33, "strong Balmer lines"}}),
        Columns({{0, "Faint"}, {13, "-1234.5"}, {20, "M5"}}),  // the magnitude runs into the type's column
        Columns({{0, "Nameless"}, {20, "K2 III"}, {33, std::string(20, 'a')}}),
        Columns({{33, std::string(20, 'b')}}),
    };
    EXPECT_EQ(report, expected);
}

TEST_F(PrintResultsTest, AnEmptySetIsNotPrintedAndDoesNotBeep) {
    host.AnswerMessage("No Results Recorded", platform::IdOk);
    set.PrintedMark = false;
    PrintCommand(nullptr, set);
    EXPECT_EQ(host.Messages().back().Text, "Nothing To Print!");
    EXPECT_EQ(host.Messages().back().Style, platform::MbOk | platform::MbIconExclamation);
    EXPECT_EQ(host.BeepCount(), 0);
    EXPECT_EQ(printer().Documents, 0);
    EXPECT_FALSE(set.PrintedMark);
}

TEST_F(PrintResultsTest, AShortSetPrintsOnOnePageFromTheFourthLineWithTheBoxShownMeanwhile) {
    PageOf(60);
    Add("Vega", 0.03f, "A0 V");
    Add("Rigel", 0.13f, "B8 Ia");
    bool hourglass = false;
    host.ScriptModeless("ABORTDIALOG", [&](DialogDriver&) { hourglass = host.Cursor() == platform::CursorKind::Hourglass; });
    PrintCommand(nullptr, set);
    EXPECT_EQ(host.BeepCount(), 1);
    EXPECT_EQ(printer().DocumentName, "SpectraClass");
    ASSERT_EQ(printer().Pages.size(), 1u);
    const auto& page = printer().Pages[0];
    ASSERT_EQ(page.size(), static_cast<std::size_t>(HeaderLines + 2));
    for (std::size_t i = 0; i < page.size(); ++i) {
        EXPECT_EQ(page[i].X, 10);
        EXPECT_EQ(page[i].Y, static_cast<int>(4 + i) * 15) << "line " << i;
    }
    EXPECT_EQ(page.back().Text.substr(0, 5), "Rigel");
    EXPECT_TRUE(printer().Ended);
    EXPECT_TRUE(set.PrintedMark);
    EXPECT_EQ(host.ModelessShown(), (std::vector<std::string>{"ABORTDIALOG"}));
    EXPECT_TRUE(host.OpenModeless().empty()) << "closed at the end";
    EXPECT_TRUE(hourglass);
    EXPECT_EQ(host.Cursor(), platform::CursorKind::Arrow);
    EXPECT_TRUE(host.Messages().empty()) << "a real printer: no file to tell of";
}

TEST_F(PrintResultsTest, PagesBreakAfterTheirLastLineAndAReportEndingThereEjectsNoEmptyPage) {
    struct Case {
        int pageLines;
        int records;
        std::vector<std::size_t> linesPerPage;
    };
    const std::vector<Case> cases = {
        {17, 1, {11}},                          // eleven lines, 4 to 14, make the page
        {17, 2, {11, 1}},
        {18, 6, {12, 4}},
        {2, 1, std::vector<std::size_t>(11, 1)},  // fewer than 7 lines count as 7: one line a page
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        ResultsSet fresh(login, options);
        for (int i = 0; i < c.records; ++i) fresh.AddRecord(MakeRecord("Star " + std::to_string(i), 1.0f, "A0", ""));
        printer() = PrinterRecord{};
        PageOf(c.pageLines);
        PrintCommand(nullptr, fresh);
        std::vector<std::size_t> sizes;
        for (const auto& page : printer().Pages) sizes.push_back(page.size());
        EXPECT_EQ(sizes, c.linesPerPage) << c.pageLines << " lines a page, " << c.records << " records";
        EXPECT_TRUE(printer().Current.empty());
        EXPECT_TRUE(printer().Ended);
    }
}

TEST_F(PrintResultsTest, CancelAbandonsTheJobAndTheResultsStayUnprinted) {
    PageOf(16);
    for (int i = 0; i < 40; ++i) Add("Star " + std::to_string(i), 1.0f, "A0");
    host.ScriptModeless("ABORTDIALOG", [this](DialogDriver& d) {
        if (printer().Pages.size() == 2) d.Press(resources::AbortCancelButton);
    });
    PrintCommand(nullptr, set);
    EXPECT_TRUE(printer().Abandoned);
    EXPECT_EQ(printer().Pages.size(), 2u) << "nothing more after the cancel";
    EXPECT_FALSE(printer().Ended) << "no end of document";
    EXPECT_FALSE(set.PrintedMark);
    EXPECT_TRUE(host.OpenModeless().empty());
    EXPECT_EQ(host.Cursor(), platform::CursorKind::Arrow);

    // Escape does the same as the button.
    printer() = PrinterRecord{};
    PageOf(16);
    host.ScriptModeless("ABORTDIALOG", [](DialogDriver& d) { d.Escape(); });
    PrintCommand(nullptr, set);
    EXPECT_TRUE(printer().Abandoned);
    EXPECT_TRUE(printer().Pages.empty());
    EXPECT_FALSE(set.PrintedMark);
    EXPECT_TRUE(host.AllScriptsUsed()) << host.UnusedScripts();
}

TEST_F(PrintResultsTest, WithoutAnyPrinterTheStudentIsToldAndNothingCountsAsPrinted) {
    printer().Setup = PrinterRecord::Kind::None;
    Add("Vega", 0.03f, "A0 V");
    host.AnswerMessage("Error", platform::IdOk);
    PrintCommand(nullptr, set);
    EXPECT_EQ(host.Messages().back().Text, "Printer Initialization Failed!");
    EXPECT_EQ(host.Messages().back().Style, platform::MbOk | platform::MbIconExclamation);
    EXPECT_FALSE(set.PrintedMark);
    EXPECT_TRUE(host.ModelessShown().empty());
}

TEST_F(PrintResultsTest, OnAMachineWithoutAPrinterTheReportGoesToAFileBesideTheResults) {
    printer().Setup = PrinterRecord::Kind::PdfFallback;
    Add("Vega", 0.03f, "A0 V");
    host.AnswerMessage("Printed to File", platform::IdOk);
    PrintCommand(nullptr, set);
    const std::string file = foundation::ResolveFileName(options.DataDirectory + "JSmith.PDF");
    EXPECT_EQ(printer().OutputFile, file);
    EXPECT_EQ(host.Messages().back().Text,
              "There is no printer on this computer.\r\n\r\nThe results were printed to the file\r\n" + file);
    EXPECT_EQ(host.Messages().back().Style, platform::MbOk | platform::MbIconInformation);
    EXPECT_TRUE(set.PrintedMark);
}

}  // namespace
}  // namespace results
