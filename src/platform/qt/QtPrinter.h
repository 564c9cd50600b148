#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QFont>
#include <QPainter>
#include <QPrinter>

#include "platform/Printer.h"

namespace platform::qt {

// The system's default printer through Qt Print Support; on a machine without one, a PDF file.
// The printer's default font is a fixed-pitch one, so that reports keep their columns. A page is
// started only when something is drawn on it, so that ejecting the last page leaves no blank one.
class QtPrinter final : public Printer {
public:
    explicit QtPrinter(const std::string& fallbackFile);
    QtPrinter(const QtPrinter&) = delete;
    QtPrinter& operator=(const QtPrinter&) = delete;
    // A job that never reached its end leaves no half-written file.
    ~QtPrinter() override;

    int SetAbortProc(std::function<bool()> abort) override;
    int StartDoc(const std::string& documentName) override;
    void TextOut(int x, int y, const std::string& text) override;
    int NewFrame() override;
    int EndDoc() override;
    int CharacterHeight() const override;
    int VerticalResolution() const override;
    std::string OutputFile() const override { return fallbackFile_; }

private:
    // Asks the abort procedure; false when the job is (or was already) abandoned.
    bool GoOn();
    void Abandon();

    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QFont font_;
    std::string fallbackFile_;  // empty for a real printer
    std::function<bool()> abort_;
    bool pagePending_ = false;
    bool abandoned_ = false;
};

}  // namespace platform::qt
