#include "platform/Host.h"

#include <cstdlib>
#include <stdexcept>

#include "foundation/FileNames.h"
#include "platform/MessageBox.h"

namespace platform {

namespace {
Host* current = nullptr;
}

Host& CurrentHost() {
    if (current == nullptr) throw std::logic_error("no window system installed");
    return *current;
}

void SetCurrentHost(Host* host) { current = host; }

CursorKind SetCursor(CursorKind cursor) { return CurrentHost().SetCursor(cursor); }

const foundation::Clock& SystemClock() { return CurrentHost().Clock(); }

void ExitProgram(int code) {
    CurrentHost().ExitProgram(code);
    std::abort();  // never reached: no host returns from ExitProgram
}

int MessageBox(const std::string& text, const std::string& caption, unsigned style) {
    return CurrentHost().ShowMessageBox(text, caption, style);
}

void Beep() { CurrentHost().Beep(); }

std::string AnswerName(int answer) {
    switch (answer) {
        case IdOk: return "OK";
        case IdCancel: return "Cancel";
        case IdAbort: return "Abort";
        case IdRetry: return "Retry";
        case IdIgnore: return "Ignore";
        case IdYes: return "Yes";
        case IdNo: return "No";
        default: return std::to_string(answer);
    }
}

void IoErrorExit(const std::string& path, int code) {
    MessageBox("Input/output error on file\r\n" + foundation::ResolveFileName(path) +
                   "\r\nIOResult = " + foundation::IoResultText(code) + "\r\n\r\nThe program will end.",
               "Run-time Error", MbOk | MbIconStop);
    ExitProgram(IoErrorExitCode);
}

}  // namespace platform
