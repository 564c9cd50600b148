/*
 * Turns the recorded classifications into fixed-column text and sends it to a printer.
 * ResultsReport composes its lines in one shared LineBuffer, and Take copies the finished text out
 * and blanks the buffer, so nothing carries over to the next line. PrintCommand feeds the lines to
 * a PrintJob and sets PrintedMark only after a completed job; ConfirmBack reads that mark when the
 * student leaves.
 */
#include "results/PrintResults.h"

#include <filesystem>

#include "accounting/LoginRecord.h"
#include "foundation/FileNames.h"
#include "foundation/LineBuffer.h"
#include "foundation/WordWrap.h"
#include "platform/Host.h"
#include "platform/MessageBox.h"
#include "results/PrintJob.h"
#include "results/ResultsFile.h"

namespace results {

namespace {

// The columns fit the record's capacities: a 12-character name leaves a blank before 13, a
// 12-character type from 20 leaves one before 33, and 40 characters of remarks end before 73,
// inside the 80.
constexpr std::size_t ReportWidth = 80;
constexpr std::size_t RemarkWidth = 40;
constexpr std::size_t TimeColumn = 30;
constexpr std::size_t TableLabelColumn = 54;
constexpr std::size_t TableColumn = 68;
constexpr std::size_t TitleColumn = 10;
constexpr std::size_t MagnitudeColumn = 13;
constexpr std::size_t TypeColumn = 20;
constexpr std::size_t RemarksColumn = 33;

// Takes the line as it stands and blanks it for the next one.
std::string Take(foundation::LineBuffer& line) {
    std::string text = line.Data;
    foundation::LineBlank(line);
    return text;
}

// The buffer must be blank on entry, and it is left blank again because each line goes out through
// Take.
void AddRecord(std::vector<std::string>& report, foundation::LineBuffer& line, const ClassificationRecord& r) {
    foundation::LinePut(line, r.ObjectName, 0);
    foundation::LinePut(line, MagnitudeText(r.VMag), MagnitudeColumn);
    foundation::LinePut(line, r.SpectralType, TypeColumn);
    if (r.Remarks.size() <= RemarkWidth) {
        foundation::LinePut(line, r.Remarks, RemarksColumn);
        report.push_back(Take(line));
        return;
    }
    foundation::WordWrap wrap;
    foundation::WrapInit(wrap, r.Remarks, RemarkWidth);
    while (!wrap.Done) {
        foundation::LinePut(line, foundation::WrapNextLine(wrap), RemarksColumn);
        // Take blanks the name, magnitude and type after the first line, so the following ones
        // carry remarks only. A full 90 characters need at least three lines.
        report.push_back(Take(line));
    }
}

}  // namespace

std::vector<std::string> ResultsReport(ResultsSet& results, const foundation::CalendarDate& now) {
    foundation::LineBuffer line;
    foundation::LineInit(line, ReportWidth);
    std::vector<std::string> report;
    foundation::LinePut(line, foundation::FullDate(now), 0);
    foundation::LinePut(line, "Time: " + foundation::FormatClockTime(now.Time, 0, ":", ""), TimeColumn);
    // The label's 14 characters, with its trailing blank, run from 54 up to the number at 68.
    foundation::LinePut(line, "Table Number: ", TableLabelColumn);
    foundation::LinePut(line, results.Login.TableNumber(), TableColumn);
    report.push_back(Take(line));
    report.emplace_back();
    for (int n = 1; n <= accounting::NameCount; ++n) {
        if (results.Login.Name(n).empty()) continue;
        foundation::LinePut(line, results.Login.Name(n), 0);
        report.push_back(Take(line));
    }
    report.emplace_back();
    foundation::LinePut(line, "ORVE Spectral Classification Exercise - Results", TitleColumn);
    report.push_back(Take(line));
    report.emplace_back();
    report.emplace_back();
    foundation::LinePut(line, "Object", 0);
    foundation::LinePut(line, "V Mag", MagnitudeColumn);
    foundation::LinePut(line, "Spectrum", TypeColumn);
    foundation::LinePut(line, "Remarks", RemarksColumn);
    report.push_back(Take(line));
    results.ForEach([&](const ClassificationRecord& r) { AddRecord(report, line, r); });
    return report;
}

void PrintCommand(platform::Window* owner, ResultsSet& results) {
    if (results.IsEmpty()) {
        platform::MessageBox("Nothing To Print!", "No Results Recorded", platform::MbOk | platform::MbIconExclamation);
        return;
    }
    platform::Beep();
    PrintJob job;
    // The student is told where to find the file, so its name is a full one.
    std::error_code ignored;
    const std::string fallback =
        std::filesystem::absolute(foundation::ResolveFileName(ResultsFileName(results.Options, results.Login, ".PDF")),
                                  ignored)
            .string();
    // On failure BeginPrint has already told the student; Completed is then false and OutputFile
    // empty, so nothing below happens.
    if (job.BeginPrint(owner, "SpectraClass", fallback)) {
        foundation::CalendarDate now;
        foundation::Today(platform::SystemClock(), now);
        for (const std::string& text : ResultsReport(results, now)) job.PrintLine(text);
        // Needed even after a stop: it closes the box, restores the cursor and releases the
        // printer.
        job.EndPrint();
    }
    // A print that failed or was stopped is no reason to stop reminding the student.
    if (job.Completed()) results.PrintedMark = true;
    // The name is taken over only for a completed job, so a stopped one is not announced as a
    // file.
    if (!job.OutputFile().empty()) {
        platform::MessageBox("There is no printer on this computer.\r\n\r\nThe results were printed to the file\r\n" +
                                 job.OutputFile(),
                             "Printed to File", platform::MbOk | platform::MbIconInformation);
    }
}

}  // namespace results
