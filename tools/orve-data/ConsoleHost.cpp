#include "ConsoleHost.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "platform/MessageBox.h"
#include "platform/Window.h"

namespace orvedata {
namespace {

// The answer that neither deletes nor overwrites anything: OK, else No, else Cancel, else Abort.
int HarmlessAnswer(unsigned style) {
    switch (style & platform::MbButtonsMask) {
        case platform::MbOk:
        case platform::MbOkCancel: return platform::IdOk;
        case platform::MbYesNo:
        case platform::MbYesNoCancel: return platform::IdNo;
        case platform::MbRetryCancel: return platform::IdCancel;
        default: return platform::IdAbort;
    }
}

// A message on one line: each run of line breaks becomes " | ".
std::string OneLine(const std::string& text) {
    std::string line;
    bool inBreak = false;
    for (const char c : text) {
        const bool isBreak = c == '\r' || c == '\n';
        if (isBreak && !inBreak) line += " | ";
        if (!isBreak) line += c;
        inBreak = isBreak;
    }
    return line;
}

[[noreturn]] void NoWindows() { throw std::logic_error("orve-data has no windows"); }

}  // namespace

ConsoleHost::ConsoleHost(std::ostream& out, std::ostream& err) : out_(out), err_(err) {
    platform::SetCurrentHost(this);
}

ConsoleHost::~ConsoleHost() { platform::SetCurrentHost(nullptr); }

int ConsoleHost::ShowMessageBox(const std::string& text, const std::string& caption, unsigned style) {
    const int answer = HarmlessAnswer(style);
    out_.flush();
    err_ << "orve-data: message \"" << caption << "\": " << OneLine(text) << " [answered "
         << platform::AnswerName(answer) << "]\n";
    return answer;
}

void ConsoleHost::ExitProgram(int code) {
    out_.flush();
    err_ << "orve-data: stopped here, where the program would end (with exit code " << code << ")\n";
    err_.flush();
    std::exit(1);
}

platform::CursorKind ConsoleHost::SetCursor(platform::CursorKind cursor) { return std::exchange(cursor_, cursor); }

std::unique_ptr<platform::WindowPeer> ConsoleHost::CreatePeer(platform::Window&) { NoWindows(); }

int ConsoleHost::RunDialog(platform::Dialog&) { NoWindows(); }

std::string ConsoleHost::AskOpenFileName(const platform::Window*, const std::string&, const std::string&,
                                         const std::string&) {
    NoWindows();
}

std::unique_ptr<platform::Canvas> ConsoleHost::CreateMemoryCanvas(int, int) { NoWindows(); }

void ConsoleHost::ShowModeless(platform::Dialog&) { NoWindows(); }

void ConsoleHost::CloseModeless(platform::Dialog&) { NoWindows(); }

void ConsoleHost::PumpMessages() { NoWindows(); }

std::unique_ptr<platform::Printer> ConsoleHost::DefaultPrinter(const std::string&) { NoWindows(); }

long ConsoleHost::StartProgram(const std::string&) { NoWindows(); }

bool ConsoleHost::ProgramRunning(long) { NoWindows(); }

std::optional<platform::SaveFileAnswer> ConsoleHost::AskSaveFileName(const platform::SaveFileQuestion&) {
    NoWindows();
}

std::unique_ptr<platform::FigureCanvas> ConsoleHost::CreateFigure(int, int) { NoWindows(); }

std::optional<std::string> ConsoleHost::RenderFigure(const platform::FigureCanvas&, platform::FigureFormat) {
    NoWindows();
}

void ConsoleHost::DeleteLater(std::unique_ptr<platform::Window>) { NoWindows(); }

void ConsoleHost::EndMessageLoop(int) { NoWindows(); }

int ConsoleHost::Run() { NoWindows(); }

}  // namespace orvedata
