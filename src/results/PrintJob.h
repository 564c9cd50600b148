#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Printer.h"
#include "results/AbortDialog.h"

namespace platform {
class Window;
}

namespace results {

// A small line printer on the default printer: lines one below the other with page breaks, and a
// "Printing" box to stop it. Where the machine has no printer the job goes to `fallbackFile`.
class PrintJob {
public:
    // True when the job started; otherwise the student was told.
    bool BeginPrint(platform::Window* owner, const std::string& documentName, const std::string& fallbackFile);
    void PrintLine(const std::string& text);
    void NewPage();
    void EndPrint();
    // Handles waiting messages (the "Printing" box among them); false once the student stopped the job.
    bool AbortProc();

    // After EndPrint: the whole document reached the printer, not stopped and not failed.
    bool Completed() const { return completed_; }
    // After EndPrint: the file the job was written to instead of a printer, or empty.
    const std::string& OutputFile() const { return outputFile_; }

    std::unique_ptr<platform::Printer> PrinterDC;
    bool Printing = false;
    std::int16_t LastEscape = 0;
    std::unique_ptr<AbortDialog> Abort;
    bool UserAbort = false;
    std::int16_t LineHeight = 0;
    std::int16_t LinesPerPage = 0;
    std::int16_t LineCounter = 0;

private:
    void CloseAbortDialog();

    bool completed_ = false;
    std::string outputFile_;
};

}  // namespace results
