#pragma once

#include <string>

namespace platform {

// Message box styles and answers, numbered as the program's messages are written.
enum MessageBoxStyle : unsigned {
    MbOk = 0x00,
    MbOkCancel = 0x01,
    MbAbortRetryIgnore = 0x02,
    MbYesNoCancel = 0x03,
    MbYesNo = 0x04,
    MbRetryCancel = 0x05,
    MbButtonsMask = 0x0F,
    MbIconStop = 0x10,
    MbIconQuestion = 0x20,
    MbIconExclamation = 0x30,
    MbIconInformation = 0x40,
    MbIconMask = 0xF0,
    MbDefaultButton2 = 0x100,
    MbDefaultButton3 = 0x200,
    MbDefaultMask = 0xF00,
};

enum MessageBoxAnswer : int {
    IdOk = 1,
    IdCancel = 2,
    IdAbort = 3,
    IdRetry = 4,
    IdIgnore = 5,
    IdYes = 6,
    IdNo = 7,
};

// A modal message box of the current host; returns the button pressed.
int MessageBox(const std::string& text, const std::string& caption, unsigned style);
// The default beep.
void Beep();

// The buttons a style shows, in order, for hosts that build their own boxes.
std::string AnswerName(int answer);

}  // namespace platform
