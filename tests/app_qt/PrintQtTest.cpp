#include <QApplication>
#include <QKeyEvent>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "accounting/LoginRecord.h"
#include "options/ExerciseOptions.h"
#include "foundation/Calendar.h"
#include "platform/qt/QtHost.h"
#include "results/PrintJob.h"
#include "results/PrintResults.h"
#include "results/ResultsSet.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;
using results::MakeRecord;

// The results report printed with the Qt host's printer, which on a machine without a printer is
// a PDF file; the test never prints on a real printer.
class PrintQtTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed: nothing is printed on it";
        login.SetName(1, "John Smith");
        login.SetTableNumber("12");
        options.SetDefaults("0.87", "password");
        pdf = (directory.Path() / "JSmith.PDF").string();
    }

    // Prints the report of `set`; true when the job completed.
    bool Print() {
        foundation::CalendarDate now;
        now.Year = 2026;
        now.Month = 12;
        now.Day = 21;  // a Monday
        now.Time.Hour = 14;
        results::PrintJob job;
        if (!job.BeginPrint(nullptr, "SpectraClass", pdf)) return false;
        for (const std::string& line : results::ResultsReport(set, now)) job.PrintLine(line);
        job.EndPrint();
        EXPECT_EQ(job.OutputFile(), job.Completed() ? pdf : std::string());
        return job.Completed();
    }

    platform::qt::QtHost host;
    test_support::TemporaryDirectory directory;
    accounting::LoginRecord login;
    app::ExerciseOptions options;
    results::ResultsSet set{login, options};
    std::string pdf;
};

TEST_F(PrintQtTest, TheReportPrintedToPdfReadsBackWithItsColumnsInPlace) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    platform::SetCurrentHost(&host);
    set.AddRecord(MakeRecord("Vega", 0.03f, "A0 V", "strong Balmer lines"));
    set.AddRecord(MakeRecord("Nameless", results::NoMagnitude, "K2 III",
                             "a remark long enough to be wrapped onto a second line of its own"));
    ASSERT_TRUE(Print());
    // pdftotext -bbox gives every word with its box; the report's font is fixed-pitch, so a word's
    // column is its distance from the left edge in character widths.
    const std::string boxes = (directory.Path() / "report.html").string();
    ASSERT_EQ(QProcess::execute("pdftotext", {"-bbox", QString::fromStdString(pdf), QString::fromStdString(boxes)}), 0);
    std::ifstream in(boxes);
    std::stringstream html;
    html << in.rdbuf();
    struct Word {
        double X;
        double Y;
        std::string Text;
    };
    std::vector<Word> words;
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
    const std::string all = html.str();
    for (auto it = std::sregex_iterator(all.begin(), all.end(), word); it != std::sregex_iterator(); ++it) {
        words.push_back(Word{std::stod((*it)[1]), std::stod((*it)[2]), (*it)[3]});
    }
    const auto find = [&words](const std::string& text, std::size_t nth = 0) -> Word {
        for (const Word& w : words) {
            if (w.Text == text && nth-- == 0) return w;
        }
        ADD_FAILURE() << "no word " << text;
        return Word{0, 0, text};
    };
    const Word object = find("Object");
    const double advance = (find("Mag").X - object.X) / 15.0;  // "V Mag" at 13: "Mag" at 15
    ASSERT_GT(advance, 0.0);
    const auto column = [&](const Word& w) { return static_cast<int>(std::lround((w.X - object.X) / advance)); };
    struct Expected {
        std::string text;
        std::size_t nth;
        int column;
    };
    const std::vector<Expected> expected = {
        {"Monday", 0, 0},   {"Time:", 0, 30},   {"Number:", 0, 60},  {"12", 0, 68},  {"John", 0, 0},
        {"ORVE", 0, 10},    {"Spectrum", 0, 20}, {"Remarks", 0, 33}, {"Vega", 0, 0}, {"0.03", 0, 13},
        {"A0", 0, 20},      {"strong", 0, 33},   {"Nameless", 0, 0}, {"K2", 0, 20},  {"a", 0, 33},
        {"a", 1, 33},  // the wrapped piece "a second line of its own"
    };
    ASSERT_FALSE(expected.empty());
    for (const Expected& e : expected) EXPECT_EQ(column(find(e.text, e.nth)), e.column) << e.text;
    EXPECT_EQ(find("Vega").Y, find("0.03").Y) << "a record's fields on one line";
    EXPECT_GT(find("second").Y, find("Nameless").Y) << "the wrapped piece below its record";
    platform::SetCurrentHost(nullptr);
}

TEST_F(PrintQtTest, EscapeInThePrintingBoxStopsTheJobAndLeavesNoFile) {
    platform::SetCurrentHost(&host);
    for (int i = 0; i < 300; ++i) set.AddRecord(MakeRecord("Star " + std::to_string(i), 1.0f, "A0", ""));
    std::string caption;
    QTimer::singleShot(0, [&caption] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) return;
        caption = box->windowTitle().toStdString();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &escape);
    });
    EXPECT_FALSE(Print());
    EXPECT_EQ(caption, "Printing");
    EXPECT_FALSE(fs::exists(pdf)) << "an abandoned job leaves no file";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box is gone";
    platform::SetCurrentHost(nullptr);
}

}  // namespace
