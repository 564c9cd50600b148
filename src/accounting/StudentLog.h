#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "accounting/LoginRecord.h"
#include "foundation/Calendar.h"

namespace accounting {

// The program identifier written into every block of the log file.
inline constexpr std::string_view SpectraProgramId = "ORVE_Spe";

// The log file of who worked at which table, when and for how long: a login block when the
// exercise starts and a logout block with the elapsed time when the students quit. The file only
// ever grows. A block that cannot be written (no right to the file, a full disk) is told once,
// with the file and the reason, and the exercise goes on.
class StudentLog {
public:
    // StartTime is the clock now. `login` is not owned and may be null (then nothing is written).
    StudentLog(std::string programId, std::string logFileName, const LoginRecord* login);

    void WriteLogin();
    // Takes EndTime from the clock first.
    void WriteLogout();

    const std::string& ProgramId() const { return programId_; }
    const std::string& LogFileName() const { return logFileName_; }
    const foundation::CalendarDate& StartTime() const { return startTime_; }
    const foundation::CalendarDate& EndTime() const { return endTime_; }

private:
    bool Writable() const { return !logFileName_.empty() && login_ != nullptr; }
    void AppendBlock(const std::vector<std::string>& lines);
    void ReportUnwritable(int result);
    void AddRecordLines(std::vector<std::string>& lines, const foundation::CalendarDate& when) const;

    std::string programId_;
    std::string logFileName_;
    const LoginRecord* login_;
    foundation::CalendarDate startTime_;
    foundation::CalendarDate endTime_;
    bool reported_ = false;
};

}  // namespace accounting
