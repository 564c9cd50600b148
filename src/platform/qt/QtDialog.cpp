#include "platform/qt/QtDialog.h"

#include <algorithm>
#include <utility>

#include <QCheckBox>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QValidator>

#include "platform/MessageBox.h"
#include "platform/qt/IconImages.h"
#include "platform/qt/RasterCanvas.h"
#include "platform/qt/Windows1252.h"

namespace platform::qt {

namespace {

// "&x" marks a mnemonic, "&&" is a plain ampersand.
bool HasMnemonic(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') return true;
        ++i;
    }
    return false;
}

// What a label without a buddy shows: Qt only reads the ampersands of labels with one.
QString WithoutMnemonic(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        plain.append(text[i]);
    }
    return plain;
}

bool TakesFocus(ControlKind kind) {
    return kind != ControlKind::Static && kind != ControlKind::GroupBox && kind != ControlKind::Icon;
}

// Lists are rebuilt only when their lines changed, so that a handler's refresh keeps the scrolling.
bool Shows(const QListWidget& list, const QStringList& items) {
    if (list.count() != items.size()) return false;
    for (int i = 0; i < list.count(); ++i) {
        if (list.item(i)->text() != items[i]) return false;
    }
    return true;
}

// The exercise's files are Windows-1252: a typed or pasted character they cannot hold (the Polish
// L with stroke, say) is refused with a word, rather than stored as "?" without one.
class Windows1252Validator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override {
        (void)position;
        if (FitsWindows1252(input)) return Acceptable;
        refused_ = true;
        return Invalid;
    }
    // True once after each refusal; the edit also refuses text beyond its limit, silently.
    bool TakeRefusal() { return std::exchange(refused_, false); }

private:
    mutable bool refused_ = false;
};

Qt::Alignment AlignmentOf(unsigned style) {
    const Qt::Alignment across = (style & AlignCenter) != 0  ? Qt::AlignHCenter
                                 : (style & AlignRight) != 0 ? Qt::AlignRight
                                                             : Qt::AlignLeft;
    return across | Qt::AlignTop;
}

}  // namespace

QtDialog::QtDialog(Dialog& dialog, QWidget* owner) : QDialog(owner), dialog_(dialog) {
    const DialogTemplate& t = dialog.Template();
    setWindowTitle(ToQString(t.Caption));
    setFixedSize(t.Width, t.Height);
    for (ControlState& state : dialog.Controls()) {
        QWidget* widget = Build(state);
        const Rect& r = state.Template->Bounds;
        widget->setGeometry(r.Left, r.Top, r.Width(), r.Height());
        if (state.Id() != -1) widget->setObjectName(QString::number(state.Id()));
        widgets_.emplace_back(&state, widget);
    }
    SetBuddies();
    NameFromLabels();
    FitTheScreen(owner);
}

namespace {

// What a window manager's title bar and borders take around a dialog, in logical pixels.
constexpr int FrameWidth = 16;
constexpr int FrameHeight = 48;

}  // namespace

// The templates are laid out for a 640 x 480 screen. On a screen with fewer logical pixels (a
// small one, or a large one at double density) a dialog that would not fit shows its controls in a
// scrolled page the size of the screen, so that every field and button can be reached; the
// controls keep their places, their order and their focus chain.
void QtDialog::FitTheScreen(QWidget* owner) {
    const DialogTemplate& t = dialog_.Template();
    QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect room = screen->availableGeometry();
    const int widest = room.width() - FrameWidth;
    const int highest = room.height() - FrameHeight;
    if (t.Width <= widest && t.Height <= highest) return;

    auto* scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    page->setFixedSize(t.Width, t.Height);
    scroller->setWidget(page);
    for (const auto& [state, widget] : widgets_) {
        widget->setParent(page);
        widget->show();
    }
    for (const auto& [state, widget] : widgets_) {
        if (state->Kind() == ControlKind::GroupBox) widget->lower();
    }
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int width = std::min(t.Width + (t.Height > highest ? bar : 0), widest);
    const int height = std::min(t.Height + (t.Width > widest ? bar : 0), highest);
    setFixedSize(width, height);
    scroller->setGeometry(0, 0, width, height);
}

QWidget* QtDialog::Build(const ControlState& state) {
    const int id = state.Id();
    const unsigned style = state.Template->Style;
    switch (state.Kind()) {
        case ControlKind::Static: {
            auto* label = new QLabel(this);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(AlignmentOf(style));
            label->setWordWrap(true);
            return label;
        }
        case ControlKind::Edit: {
            auto* edit = new QLineEdit(this);
            if ((style & Password) != 0) edit->setEchoMode(QLineEdit::Password);
            edit->setReadOnly((style & ReadOnly) != 0);
            auto* validator = new Windows1252Validator(edit);
            edit->setValidator(validator);
            connect(edit, &QLineEdit::inputRejected, this, [this, validator] {
                if (!validator->TakeRefusal()) return;
                // After the key press, not inside it; over this dialog, which gets the keyboard back.
                QTimer::singleShot(0, this, [] {
                    MessageBox(std::string(UnstorableCharacterText), std::string(UnstorableCharacterCaption),
                               MbOk | MbIconExclamation);
                });
            });
            return edit;
        }
        case ControlKind::PushButton:
        case ControlKind::DefaultButton: {
            auto* button = new QPushButton(this);
            button->setDefault(state.Kind() == ControlKind::DefaultButton);
            connect(button, &QPushButton::clicked, this,
                    [this, id] { Dispatch([this, id] { dialog_.OnCommand(id); }); });
            return button;
        }
        case ControlKind::CheckBox: return new QCheckBox(this);
        case ControlKind::ListBox: {
            auto* list = new QListWidget(this);
            if ((style & FixedPitch) != 0) list->setFont(StockFont(Font::FixedPitch));
            connect(list, &QListWidget::itemDoubleClicked, this, [this, id] {
                Dispatch([this, id] { dialog_.OnNotify(id, Notification::DoubleClick); });
            });
            connect(list, &QListWidget::currentRowChanged, this, [this, id] {
                Dispatch([this, id] { dialog_.OnNotify(id, Notification::SelectionChange); });
            });
            return list;
        }
        case ControlKind::GroupBox: {
            auto* group = new QGroupBox(this);
            // Behind the controls it frames, wherever it stands in the template.
            group->lower();
            return group;
        }
        case ControlKind::Icon: {
            auto* icon = new QLabel(this);
            icon->setPixmap(QPixmap::fromImage(ToQImage(IconResource(state.Template->Text))));
            return icon;
        }
    }
    throw ResourceError("dialog \"" + dialog_.Template().Name + "\" has a control of no known kind");
}

// A label's mnemonic moves the focus to the next control of the template that takes it.
void QtDialog::SetBuddies() {
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
        const auto [state, widget] = widgets_[i];
        if (state->Kind() != ControlKind::Static || !HasMnemonic(ToQString(state->Text))) continue;
        for (std::size_t j = i + 1; j < widgets_.size(); ++j) {
            if (TakesFocus(widgets_[j].first->Kind())) {
                static_cast<QLabel*>(widget)->setBuddy(widgets_[j].second);
                break;
            }
        }
    }
}

// Assistive technology names a field without a caption of its own after the label before it, or
// where none stands before it after the dialog, as a list that is all its dialog asks for.
void QtDialog::NameFromLabels() {
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
        const auto [state, widget] = widgets_[i];
        const ControlKind kind = state->Kind();
        if (kind != ControlKind::Edit && kind != ControlKind::ListBox) continue;
        const ControlState* before = i > 0 ? widgets_[i - 1].first : nullptr;
        const bool labelled = before != nullptr && before->Kind() == ControlKind::Static && !before->Text.empty();
        const QString name = labelled ? ToQString(before->Text) : windowTitle();
        widget->setAccessibleName(QString(name).remove(QRegularExpression("&(?!&)")).simplified());
    }
}

int QtDialog::Run() {
    // A dialog ended while it was set up never appears, as on Windows.
    if (dialog_.Ended()) return dialog_.EndCode();
    Load();
    for (const auto& [state, widget] : widgets_) {
        if (state->Kind() == ControlKind::Edit && state->Enabled) {
            // As Tab would bring it there: the text is selected, and typing replaces it.
            widget->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    exec();
    return dialog_.EndCode();
}

void QtDialog::Open() {
    // The program goes on, but the user's input belongs to this box until it closes, as while a
    // print job runs nothing else may be chosen.
    setWindowModality(Qt::ApplicationModal);
    Load();
    show();
    raise();
    activateWindow();
}

void QtDialog::reject() {
    Dispatch([this] { dialog_.OnCommand(2); });
}

void QtDialog::Dispatch(const std::function<void()>& handler) {
    if (dialog_.Ended()) return;
    Save();
    handler();
    if (dialog_.Ended()) {
        done(dialog_.EndCode());
    } else {
        Load();
    }
}

void QtDialog::Save() {
    for (auto& [state, widget] : widgets_) {
        switch (state->Kind()) {
            case ControlKind::Edit: state->Text = FromQString(static_cast<QLineEdit*>(widget)->text()); break;
            case ControlKind::CheckBox: state->Checked = static_cast<QCheckBox*>(widget)->isChecked(); break;
            case ControlKind::ListBox: state->Selection = static_cast<QListWidget*>(widget)->currentRow(); break;
            default: break;
        }
    }
}

void QtDialog::Load() {
    for (auto& [state, widget] : widgets_) {
        // Showing the states is not the user's doing: no notifications.
        const QSignalBlocker blocker(widget);
        const QString text = ToQString(state->Text);
        switch (state->Kind()) {
            case ControlKind::Static: {
                auto* label = static_cast<QLabel*>(widget);
                label->setText(label->buddy() != nullptr ? text : WithoutMnemonic(text));
                break;
            }
            case ControlKind::Edit: {
                auto* edit = static_cast<QLineEdit*>(widget);
                edit->setMaxLength(state->Limit > 0 ? state->Limit : 32767);
                if (edit->text() != text) edit->setText(text);
                break;
            }
            case ControlKind::PushButton:
            case ControlKind::DefaultButton: static_cast<QPushButton*>(widget)->setText(text); break;
            case ControlKind::CheckBox: {
                auto* box = static_cast<QCheckBox*>(widget);
                box->setText(text);
                box->setChecked(state->Checked);
                break;
            }
            case ControlKind::ListBox: {
                auto* list = static_cast<QListWidget*>(widget);
                QStringList items;
                for (const std::string& item : state->Items) items.append(ToQString(item));
                if (!Shows(*list, items)) {
                    list->clear();
                    list->addItems(items);
                }
                list->setCurrentRow(state->Selection);
                break;
            }
            case ControlKind::GroupBox: static_cast<QGroupBox*>(widget)->setTitle(text); break;
            case ControlKind::Icon: break;
        }
        widget->setEnabled(state->Enabled);
    }
}

}  // namespace platform::qt
