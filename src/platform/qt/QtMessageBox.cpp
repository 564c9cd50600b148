#include "platform/qt/QtMessageBox.h"

#include <utility>
#include <vector>

#include <QMessageBox>
#include <QPushButton>

#include "platform/MessageBox.h"
#include "platform/qt/Windows1252.h"

namespace platform::qt {

namespace {

std::vector<int> AnswersOf(unsigned style) {
    switch (style & MbButtonsMask) {
        case MbOkCancel: return {IdOk, IdCancel};
        case MbAbortRetryIgnore: return {IdAbort, IdRetry, IdIgnore};
        case MbYesNoCancel: return {IdYes, IdNo, IdCancel};
        case MbYesNo: return {IdYes, IdNo};
        case MbRetryCancel: return {IdRetry, IdCancel};
        default: return {IdOk};
    }
}

QMessageBox::Icon IconOf(unsigned style) {
    switch (style & MbIconMask) {
        case MbIconStop: return QMessageBox::Critical;
        case MbIconQuestion: return QMessageBox::Question;
        case MbIconExclamation: return QMessageBox::Warning;
        case MbIconInformation: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

std::size_t DefaultIndexOf(unsigned style) {
    switch (style & MbDefaultMask) {
        case MbDefaultButton2: return 1;
        case MbDefaultButton3: return 2;
        default: return 0;
    }
}

}  // namespace

QString MessageText(const std::string& text) {
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            lines.push_back(c);
            continue;
        }
        lines.push_back('\n');
        const char pair = c == '\r' ? '\n' : '\r';
        if (i + 1 < text.size() && text[i + 1] == pair) ++i;
    }
    return ToQString(lines);
}

int RunMessageBox(QWidget* owner, const std::string& text, const std::string& caption, unsigned style) {
    QMessageBox box(owner);
    box.setWindowTitle(ToQString(caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(MessageText(text));
    box.setIcon(IconOf(style));
    // Buttons of one role keep the order Windows shows them in; Escape is set by hand below.
    std::vector<std::pair<QPushButton*, int>> buttons;
    for (int answer : AnswersOf(style)) {
        buttons.emplace_back(box.addButton(ToQString(AnswerName(answer)), QMessageBox::ActionRole), answer);
    }
    const std::size_t defaultIndex = DefaultIndexOf(style);
    box.setDefaultButton(buttons[defaultIndex < buttons.size() ? defaultIndex : 0].first);
    for (const auto& [button, answer] : buttons) {
        if (answer == IdCancel || answer == IdNo || buttons.size() == 1) box.setEscapeButton(button);
    }
    box.exec();
    for (const auto& [button, answer] : buttons) {
        if (box.clickedButton() == button) return answer;
    }
    // The message loop was ended from elsewhere while the box was up.
    return IdCancel;
}

}  // namespace platform::qt
