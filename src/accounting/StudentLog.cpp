#include "accounting/StudentLog.h"

#include <cstdint>
#include <utility>

#include "foundation/FileNames.h"
#include "foundation/NumberText.h"
#include "foundation/TextFile.h"
#include "platform/Host.h"
#include "platform/MessageBox.h"

namespace accounting {

namespace {

// Hours right-aligned in two places, seconds with hundredths: "14:05:09.37", " 9:05:09.37".
std::string LogTime(const foundation::ClockTime& time) {
    return foundation::FormatClockTimeSeconds(time, 2, ":", ":", "");
}

std::string ElapsedText(const foundation::CalendarDate& start, const foundation::CalendarDate& end) {
    std::int32_t days = 0;
    foundation::ClockTime time;
    foundation::DaysToTime(foundation::JulianDay(end) - foundation::JulianDay(start), days, time);
    const std::string dayPart = days != 0 ? foundation::IntToText(days) + "Days, " : std::string();
    return dayPart + LogTime(time);
}

}  // namespace

StudentLog::StudentLog(std::string programId, std::string logFileName, const LoginRecord* login)
    : programId_(std::move(programId)), logFileName_(std::move(logFileName)), login_(login) {
    foundation::Today(platform::SystemClock(), startTime_);
}

void StudentLog::WriteLogin() {
    if (!Writable()) return;
    std::vector<std::string> lines = {"Login: " + programId_};
    AddRecordLines(lines, startTime_);
    lines.push_back("EndLogin: " + programId_);
    AppendBlock(lines);
}

void StudentLog::WriteLogout() {
    foundation::Today(platform::SystemClock(), endTime_);
    if (!Writable()) return;
    std::vector<std::string> lines = {"Logout: " + programId_};
    AddRecordLines(lines, endTime_);
    lines.push_back("Elapsed Time: " + ElapsedText(startTime_, endTime_));
    lines.push_back("EndLogout: " + programId_);
    AppendBlock(lines);
}

void StudentLog::AddRecordLines(std::vector<std::string>& lines, const foundation::CalendarDate& when) const {
    lines.push_back("Date: " + foundation::NumericDate(when));
    lines.push_back("Time: " + LogTime(when.Time));
    for (int number = 1; number <= NameCount; ++number) {
        lines.push_back("Name" + foundation::IntToText(number) + ": " + login_->Name(number));
    }
    lines.push_back("Table: " + login_->TableNumber());
}

// A whole block at once: programs sharing one exercise directory write to the same log.
void StudentLog::AppendBlock(const std::vector<std::string>& lines) {
    std::string block;
    for (const std::string& line : lines) block.append(line).append(foundation::LineEnd);
    const foundation::SaveResult result = foundation::AppendFileContents(logFileName_, block);
    if (!result.Saved()) ReportUnwritable(result.Result);
}

// The students work on without a record of their session; the instructor, told by them, can
// mend the file's rights. Said once a run, at the first block that fails.
void StudentLog::ReportUnwritable(int result) {
    if (reported_) return;
    reported_ = true;
    platform::MessageBox("The log file " + foundation::ResolveFileName(logFileName_) +
                             " cannot be written:\r\nIOResult = " + foundation::IoResultText(result) +
                             "\r\n\r\nYour session is not recorded; your work goes on.\r\n"
                             "Please tell your instructor.",
                         "Log File", platform::MbOk | platform::MbIconExclamation);
}

}  // namespace accounting
