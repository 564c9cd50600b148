#include "platform/qt/QtPrinter.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPrinterInfo>

#include "platform/qt/Windows1252.h"

namespace platform::qt {

namespace {

constexpr int EscapeError = -1;
constexpr int EscapeAppAbort = -2;
constexpr int FontPoints = 10;
constexpr qreal FileMarginMm = 15.0;

}  // namespace

QtPrinter::QtPrinter(const std::string& fallbackFile) {
    const QPrinterInfo installed = QPrinterInfo::defaultPrinter();
    if (!installed.isNull()) {
        printer_ = std::make_unique<QPrinter>(installed, QPrinter::HighResolution);
    } else {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(ToQString(fallbackFile));
        // A printer cannot print at the paper's edge; the file keeps margins like a printer's.
        printer_->setPageMargins(QMarginsF(FileMarginMm, FileMarginMm, FileMarginMm, FileMarginMm),
                                 QPageLayout::Millimeter);
        fallbackFile_ = fallbackFile;
    }
    font_ = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font_.setPointSize(FontPoints);
}

QtPrinter::~QtPrinter() {
    if (painter_.isActive()) Abandon();
}

int QtPrinter::SetAbortProc(std::function<bool()> abort) {
    abort_ = std::move(abort);
    return 1;
}

int QtPrinter::StartDoc(const std::string& documentName) {
    printer_->setDocName(ToQString(documentName));
    if (!painter_.begin(printer_.get())) return EscapeError;
    painter_.setFont(font_);
    painter_.setPen(Qt::black);
    return 1;
}

int QtPrinter::CharacterHeight() const { return QFontMetrics(font_, printer_.get()).height(); }

int QtPrinter::VerticalResolution() const { return printer_->height(); }

void QtPrinter::TextOut(int x, int y, const std::string& text) {
    if (abandoned_ || !painter_.isActive()) return;
    if (pagePending_) {
        printer_->newPage();
        pagePending_ = false;
    }
    painter_.drawText(x, y + painter_.fontMetrics().ascent(), ToQString(text));
}

bool QtPrinter::GoOn() {
    if (abandoned_ || !painter_.isActive()) return false;
    if (abort_ && !abort_()) {
        Abandon();
        return false;
    }
    return true;
}

void QtPrinter::Abandon() {
    abandoned_ = true;
    if (fallbackFile_.empty()) printer_->abort();
    painter_.end();
    if (!fallbackFile_.empty()) QFile::remove(ToQString(fallbackFile_));
}

int QtPrinter::NewFrame() {
    const bool wasAbandoned = abandoned_;
    if (!GoOn()) return wasAbandoned ? EscapeError : EscapeAppAbort;
    // The page before a pending one was empty: it is ejected blank.
    if (pagePending_) printer_->newPage();
    pagePending_ = true;
    return 1;
}

int QtPrinter::EndDoc() {
    const bool wasAbandoned = abandoned_;
    if (!GoOn()) return wasAbandoned ? EscapeError : EscapeAppAbort;
    return painter_.end() ? 1 : EscapeError;
}

}  // namespace platform::qt
