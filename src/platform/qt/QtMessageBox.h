#pragma once

#include <string>

#include <QString>

class QWidget;

namespace platform::qt {

// The program's line ends as Qt line breaks: CR LF, LF CR, a lone CR and a lone LF are one break each.
QString MessageText(const std::string& text);

// A modal message box of the given style (platform/MessageBox.h) over `owner`, wide enough for its
// caption; returns the answer of the button pressed. The buttons' first letters answer, with or
// without Alt; Return presses the default button. Escape and the close box answer Cancel or No
// where the style has one, OK in a box with only OK, and do nothing otherwise.
int RunMessageBox(QWidget* owner, const std::string& text, const std::string& caption, unsigned style);

}  // namespace platform::qt
