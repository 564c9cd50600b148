/*
 * Turns print calls into entries of a PrinterRecord that the caller owns and can read afterwards.
 * Drawn text gathers in Current until NewFrame moves it to Pages. NewFrame and EndDoc both go
 * through Go first, so an abort leaves the page unejected and the document not ended.
 */
#include "platform/scripted/TestPrinter.h"

#include <utility>

namespace platform::scripted {

namespace {

constexpr int EscapeError = -1;
constexpr int EscapeAppAbort = -2;

}  // namespace

TestPrinter::TestPrinter(PrinterRecord& record, std::string fallbackFile)
    : record_(record), fallbackFile_(std::move(fallbackFile)) {
    record_.OutputFile = OutputFile();
}

std::string TestPrinter::OutputFile() const {
    return record_.Setup == PrinterRecord::Kind::PdfFallback ? fallbackFile_ : std::string();
}

int TestPrinter::SetAbortProc(std::function<bool()> abort) {
    abort_ = std::move(abort);
    return 1;
}

int TestPrinter::StartDoc(const std::string& documentName) {
    ++record_.Documents;
    record_.DocumentName = documentName;
    return 1;
}

void TestPrinter::TextOut(int x, int y, const std::string& text) {
    if (!record_.Abandoned) record_.Current.push_back(PrinterRecord::Line{x, y, text});
}

int TestPrinter::Go() {
    if (record_.Abandoned) return EscapeError;
    // Counted even when no abort procedure is set.
    ++record_.AbortAsked;
    if (abort_ && !abort_()) {
        record_.Abandoned = true;
        record_.Current.clear();
        return EscapeAppAbort;
    }
    return 1;
}

int TestPrinter::NewFrame() {
    const int result = Go();
    // Leaves Current empty for the next page; a page without text is still ejected.
    if (result > 0) record_.Pages.push_back(std::exchange(record_.Current, {}));
    return result;
}

int TestPrinter::EndDoc() {
    const int result = Go();
    // Text drawn since the last NewFrame stays in Current.
    if (result > 0) record_.Ended = true;
    return result;
}

}  // namespace platform::scripted
