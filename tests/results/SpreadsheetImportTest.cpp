/*
 * Writes a results set to a file, has an installed LibreOffice convert it to CSV in a process of
 * its own, and compares the resulting rows with the records. The format is thus judged by a real
 * spreadsheet, not by the project's own reader. Without soffice the test is skipped.
 */
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/FileNames.h"
#include "results/ResultsFile.h"
#include "results/ResultsFixture.h"

namespace results {
namespace {

using testing::ResultsTest;

// The fields of one line of LibreOffice's CSV export: commas between, quotes around texts.
std::vector<std::string> CsvFields(const std::string& line) {
    // Starting with one empty field means that even a blank line gives a row whose element 0 can
    // be read.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside quotes a doubled quote stands for one: "a ""b""" gives a "b". The second is
        // skipped so that it does not end the quoting.
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back().push_back('"');
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else if (c != '\r') {
            fields.back().push_back(c);
        }
    }
    return fields;
}

// A results file is what a spreadsheet reads as tab-separated text: LibreOffice Calc, importing
// it as Text CSV with tabs (in Windows-1252), gives one row per line and the four columns.
TEST_F(ResultsTest, LibreOfficeCalcReadsTheRecordsInFourColumns) {
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    Add("Vega", 0.03f, "A0 V", "strong Balmer lines, no metals; clear");
    // The byte E9 is é in Windows-1252; the export is in UTF-8, so the expected row has C3 A9
    // instead.
    Add("B\xe9telgeuse", 0.42f, "M1 Iab", "");
    Add("Nameless", NoMagnitude, "K2 III", "magnitude unknown");
    ASSERT_EQ(WriteResultsFile(set, PathOf("JSmith.CTX"), false), foundation::IoSuccess);

    QProcess calc;
    // A profile inside the temporary directory keeps the conversion apart from the user's settings
    // and from a LibreOffice already open, and it is removed with the fixture.
    calc.start(soffice, {"-env:UserInstallation=file://" + QString::fromStdString(PathOf("profile")), "--headless",
                         "--infilter=Text - txt - csv (StarCalc):9,34,1,1",
                         "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1", "--outdir",
                         QString::fromStdString(PathOf("out")), QString::fromStdString(PathOf("JSmith.CTX"))});
    ASSERT_TRUE(calc.waitForFinished(180000)) << "soffice did not finish";
    ASSERT_EQ(calc.exitCode(), 0) << calc.readAllStandardError().toStdString();

    std::vector<std::vector<std::string>> rows;
    std::istringstream csv(ReadText("out/JSmith.csv"));
    for (std::string line; std::getline(csv, line);) rows.push_back(CsvFields(line));
    // The header's lines come before the column heading, so the comparison starts where "Object"
    // is found and runs to the last row.
    std::size_t heading = 0;
    while (heading < rows.size() && rows[heading][0] != "Object") ++heading;
    ASSERT_LT(heading, rows.size()) << ReadText("out/JSmith.csv");
    const std::vector<std::vector<std::string>> expected = {
        {"Object", "V Mag", "Spectrum", "Remarks"},
        {"Vega", "0.03", "A0 V", "strong Balmer lines, no metals; clear"},
        {"B\xc3\xa9telgeuse", "0.42", "M1 Iab", ""},
        {"Nameless", "", "K2 III", "magnitude unknown"},
    };
    EXPECT_EQ(std::vector<std::vector<std::string>>(rows.begin() + static_cast<std::ptrdiff_t>(heading), rows.end()),
              expected);
    EXPECT_EQ(rows[heading - 2][0], "Ann Lee") << "the header's lines are rows of one text";
}

}  // namespace
}  // namespace results
