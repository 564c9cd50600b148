#pragma once

#include <functional>
#include <string>

namespace platform {

// The default printer as a print job sees it, in the terms of the printer escapes: a result above
// 0 is success, 0 or less a failure or a job the user abandoned.
class Printer {
public:
    virtual ~Printer() = default;

    // The printer asks `abort` while it works on a page or the document; false abandons the job.
    virtual int SetAbortProc(std::function<bool()> abort) = 0;
    virtual int StartDoc(const std::string& documentName) = 0;
    // Text in the printer's default font; y is the top of the line, in device units.
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    virtual int NewFrame() = 0;
    virtual int EndDoc() = 0;
    // Device units: the height of the default font's characters, and of the printable page.
    virtual int CharacterHeight() const = 0;
    virtual int VerticalResolution() const = 0;
    // Where a machine without a printer puts the job: the file's name; empty for a real printer.
    virtual std::string OutputFile() const = 0;
};

}  // namespace platform
