#include "results/SpreadsheetCommand.h"

#include "foundation/NumberText.h"
#include "platform/Host.h"
#include "platform/MessageBox.h"
#include "platform/ProgramStart.h"

namespace results {

namespace {

// " - File Not Found" for code 2, and so on; empty for a code without an explanation.
std::string StartCodeExplanation(long code) {
    switch (code) {
        case 0: return " - Out of Memory";
        case 2: return " - File Not Found";
        case 3: return " - Path Not Found";
        case 5: return " - Attempt to Dynamically Link to a Task";
        case 6: return " - Library Has Multiple Data Segments";
        case 10: return " - Incorrect Windows Version";
        case 11: return " - Non-Windows .EXE File";
        case 12: return " - OS/2 Application";
        case 13: return " - DOS 4.0 Application";
        case 14: return " - Unknown .EXE Type";
        case 15: return " - Not A Protect-Mode Application";
        default: return "";
    }
}

}  // namespace

void SpreadsheetCommand(const std::string& commandLine, long& instance) {
    platform::Host& host = platform::CurrentHost();
    if (instance != 0 && host.ProgramRunning(instance)) {
        platform::MessageBox("The Spreadsheet Program is Already Running.\r\n\r\nUse Alt-Tab to Scan Current Modules.",
                             "Module Already Loaded", platform::MbOk | platform::MbIconInformation);
        return;
    }
    const long result = host.StartProgram(commandLine);
    if (result >= platform::FirstProgramNumber) {
        instance = result;
        return;
    }
    platform::MessageBox("Unable to Execute " + commandLine + "\r\n\r\nCode = " +
                             foundation::IntToText(static_cast<std::int32_t>(result)) + StartCodeExplanation(result),
                         "Cannot Run Spreadsheet!", platform::MbOk | platform::MbIconExclamation);
}

}  // namespace results
