/*
 * Runs a print job in three stages: BeginPrint opens the printer and the stop box, PrintLine
 * places text and breaks pages, and EndPrint finishes the document and releases both. LastEscape
 * carries the result of the latest printer call; once it is zero or negative, no further page or
 * document end is sent. PrintLine uses PrinterDC unchecked, so it may be called only between a
 * BeginPrint that returned true and EndPrint.
 */
#include "results/PrintJob.h"

#include <algorithm>

#include "platform/Host.h"
#include "platform/MessageBox.h"

namespace results {

namespace {

constexpr int FirstLine = 3;  // a new page's line counter; its first line is line 4
constexpr int BottomLines = 3;
constexpr int MinimumLinesPerPage = 7;
constexpr int DefaultLineHeight = 10;
constexpr int LeftEdge = 10;

}  // namespace

bool PrintJob::BeginPrint(platform::Window* owner, const std::string& documentName, const std::string& fallbackFile) {
    completed_ = false;
    outputFile_.clear();
    UserAbort = false;
    PrinterDC = platform::CurrentHost().DefaultPrinter(fallbackFile);
    bool started = false;
    if (PrinterDC) {
        Abort = std::make_unique<AbortDialog>(owner, UserAbort);
        Abort->ShowModeless();
        // The callback captures this job, and the box holds a reference to UserAbort, so the job
        // must stay where it is until EndPrint.
        LastEscape = static_cast<std::int16_t>(PrinterDC->SetAbortProc([this] { return AbortProc(); }));
        if (LastEscape >= 0) LastEscape = static_cast<std::int16_t>(PrinterDC->StartDoc(documentName));
        started = LastEscape > 0;
    }
    if (!started) {
        CloseAbortDialog();
        PrinterDC.reset();
        platform::MessageBox("Printer Initialization Failed!", "Error", platform::MbOk | platform::MbIconExclamation);
        return false;
    }
    Printing = true;
    platform::SetCursor(platform::CursorKind::Hourglass);
    const int height = PrinterDC->CharacterHeight();
    // Lines are one and a half characters apart: a height of 20 gives 30, and a vertical
    // resolution of 3000 then gives 100 lines.
    LineHeight = static_cast<std::int16_t>(height + height / 2);
    if (LineHeight <= 0) LineHeight = DefaultLineHeight;
    LinesPerPage = static_cast<std::int16_t>(std::max(PrinterDC->VerticalResolution() / LineHeight, MinimumLinesPerPage));
    LineCounter = FirstLine;
    return true;
}

void PrintJob::PrintLine(const std::string& text) {
    ++LineCounter;
    PrinterDC->TextOut(LeftEdge, LineCounter * LineHeight, text);
    if (LineCounter >= LinesPerPage - BottomLines) NewPage();
}

void PrintJob::NewPage() {
    if (!Printing || LastEscape <= 0) return;
    LastEscape = static_cast<std::int16_t>(PrinterDC->NewFrame());
    LineCounter = FirstLine;
}

void PrintJob::EndPrint() {
    if (!Printing) return;
    // Skipped when the last line just filled a page, which avoids a blank sheet.
    if (LineCounter > FirstLine) NewPage();
    if (LastEscape > 0) {
        LastEscape = static_cast<std::int16_t>(PrinterDC->EndDoc());
        completed_ = LastEscape > 0 && !UserAbort;
    }
    if (completed_) outputFile_ = PrinterDC->OutputFile();
    CloseAbortDialog();
    platform::SetCursor(platform::CursorKind::Arrow);
    PrinterDC.reset();
    Printing = false;
}

bool PrintJob::AbortProc() {
    if (!UserAbort) platform::CurrentHost().PumpMessages();
    // Tested again because the messages just handled may have set UserAbort.
    return !UserAbort;
}

void PrintJob::CloseAbortDialog() {
    if (!Abort) return;
    Abort->CloseModeless();
    Abort.reset();
}

}  // namespace results
