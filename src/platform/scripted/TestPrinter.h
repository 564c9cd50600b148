#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Printer.h"

namespace platform::scripted {

// What the scripted host's printer is like, and everything it was given.
struct PrinterRecord {
    enum class Kind { Installed, PdfFallback, None };
    Kind Setup = Kind::Installed;
    int CharacterHeight = 10;
    int VerticalResolution = 1000;

    struct Line {
        int X = 0;
        int Y = 0;
        std::string Text;
    };
    using Page = std::vector<Line>;
    std::string DocumentName;
    std::string OutputFile;     // the fallback file asked for
    std::vector<Page> Pages;    // ejected pages
    Page Current;               // drawn on the page not yet ejected
    int Documents = 0;          // STARTDOC escapes
    bool Ended = false;         // ENDDOC reached the printer
    bool Abandoned = false;     // the abort procedure said stop
    int AbortAsked = 0;         // calls of the abort procedure
};

// A printer that prints into a PrinterRecord. It asks the abort procedure before each page and
// before the end of the document, as a driver does while it spools; once that says stop, the job
// is abandoned and every later escape fails.
class TestPrinter final : public Printer {
public:
    TestPrinter(PrinterRecord& record, std::string fallbackFile);

    int SetAbortProc(std::function<bool()> abort) override;
    int StartDoc(const std::string& documentName) override;
    void TextOut(int x, int y, const std::string& text) override;
    int NewFrame() override;
    int EndDoc() override;
    int CharacterHeight() const override { return record_.CharacterHeight; }
    int VerticalResolution() const override { return record_.VerticalResolution; }
    std::string OutputFile() const override;

private:
    // The result of an escape: -2 when the user abandoned the job just now, -1 when it was already.
    int Go();

    PrinterRecord& record_;
    std::string fallbackFile_;
    std::function<bool()> abort_;
};

}  // namespace platform::scripted
