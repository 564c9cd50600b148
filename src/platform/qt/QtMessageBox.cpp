#include "platform/qt/QtMessageBox.h"

#include <utility>
#include <vector>

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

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

// Every answer's first letter is its mnemonic: Y, N, O, C, A, R, I press the button, with or without Alt.
QString ButtonText(int answer) { return u'&' + ToQString(AnswerName(answer)); }

// Qt leaves room for little more than the caption's text, and a window manager cuts a caption that,
// with the frame's icon and buttons, is wider than the box.
constexpr int CaptionAllowanceLines = 6;

void MakeRoomForCaption(QMessageBox& box) {
    QFont bold = box.font();
    bold.setBold(true);
    const QFontMetrics title(bold);
    const int width = title.horizontalAdvance(box.windowTitle()) + CaptionAllowanceLines * title.height();
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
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
        buttons.emplace_back(box.addButton(ButtonText(answer), QMessageBox::ActionRole), answer);
    }
    const std::size_t defaultIndex = DefaultIndexOf(style);
    box.setDefaultButton(buttons[defaultIndex < buttons.size() ? defaultIndex : 0].first);
    for (const auto& [button, answer] : buttons) {
        if (answer == IdCancel || answer == IdNo || buttons.size() == 1) box.setEscapeButton(button);
    }
    MakeRoomForCaption(box);
    box.exec();
    for (const auto& [button, answer] : buttons) {
        if (box.clickedButton() == button) return answer;
    }
    // The message loop was ended from elsewhere while the box was up.
    return IdCancel;
}

}  // namespace platform::qt
