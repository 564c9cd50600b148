/*
 * Drives real modal dialogs from the keyboard and checks the result codes, field texts and handler
 * calls that come back. Execute blocks in a modal loop, so the helpers queue the user's actions on
 * a zero timer before calling it. The queued code finds the open dialog through QApplication and
 * its edit fields by object name, which is the control id in decimal. The probes are
 * platform::Dialog subclasses that fill their fields in SetupDialog, and LoginProbe also notes the
 * field texts at the start of OnCommand. The list box test builds the Qt dialog directly and never
 * runs it.
 */
#include "platform/qt/QtDialog.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/Host.h"

namespace {

// Ids from FirstName up to but not including Table, here 1011 to 1014, are set up as empty fields
// of 40 characters, so the two constants also bound a loop.
constexpr int FirstName = 1011;
constexpr int Table = 1015;

// The login dialog as a Part would use it: it refuses OK until the first name is given.
class LoginProbe final : public platform::Dialog {
public:
    // Zero lets the dialog run normally; another value is given to EndDialog while the dialog is
    // still being set up.
    explicit LoginProbe(int endAtSetup = 0) : Dialog(nullptr, "LOGIN"), endAtSetup_(endAtSetup) {}

    void SetupDialog() override {
        for (int id = FirstName; id < Table; ++id) SetField(id, "", 40);
        SetField(Table, "7", 4);
        if (endAtSetup_ != 0) EndDialog(endAtSetup_);
    }
    void OnCommand(int id) override {
        // Noted before the refusal below, so a refused OK leaves an entry too: an OK with no name
        // and then one with a name give two entries, both with Id 1.
        Seen.push_back({id, Control(FirstName).Text, Control(Table).Text});
        if (id == 1 && Control(FirstName).Text.empty()) {
            // Returning without calling the base handler keeps the dialog open, and the text set
            // here must show up in the live edit field.
            SetField(FirstName, "Name?", 40);
            return;
        }
        Dialog::OnCommand(id);
    }

    struct Press {
        int Id;
        std::string First;
        std::string Table;
    };
    std::vector<Press> Seen;

private:
    int endAtSetup_;
};

// Gives null when no modal dialog is up or it has no edit field with that id, so tests check the
// result before typing.
QLineEdit* Field(int id) {
    QWidget* dialog = QApplication::activeModalWidget();
    return dialog != nullptr ? dialog->findChild<QLineEdit*>(QString::number(id)) : nullptr;
}

// Runs the dialog while `user` types and presses keys; takes it away should the keys not have.
int RunAs(LoginProbe& dialog, const std::function<void()>& user) {
    // The user acts only while this run lasts.
    QObject run;
    // With `run` as the timer's context, a call still pending when RunAs returns is dropped. That
    // matters for a dialog ended during setup: the call could otherwise fire in a later event loop
    // and touch locals of a finished test.
    QTimer::singleShot(0, &run, [user] {
        user();
        // Hiding ends the modal loop even if the dialog refuses to close.
        if (QWidget* open = QApplication::activeModalWidget()) open->hide();
    });
    return dialog.Execute();
}

TEST(QtDialogTest, TypedFieldsReachTheDialogWithinTheirLimits) {
    LoginProbe dialog;
    const int code = RunAs(dialog, [] {
        QLineEdit* first = Field(FirstName);
        QLineEdit* table = Field(Table);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->text(), QString("7")) << "the field starts from its control state";
        // The old text is not selected here, so typing appends: "7" plus "123" fills the four
        // characters and "45" is dropped.
        QTest::keyClicks(table, "12345");
        EXPECT_EQ(table->text(), QString("7123")) << "limit 4";
        QTest::keyClick(table, Qt::Key_Return);
        // The dialog refused and showed its correction in the field.
        EXPECT_EQ(first->text(), QString("Name?"));
        // Without the selection the name would be added behind "Name?" instead of replacing it.
        first->selectAll();
        QTest::keyClicks(first, "Ada Lovelace");
        QTest::keyClick(first, Qt::Key_Enter);
    });
    EXPECT_EQ(code, 1);
    ASSERT_EQ(dialog.Seen.size(), 2u);
    EXPECT_EQ(dialog.Seen[0].Id, 1);
    EXPECT_EQ(dialog.Seen[0].First, "");
    EXPECT_EQ(dialog.Seen[0].Table, "7123");
    EXPECT_EQ(dialog.Seen[1].Id, 1);
    EXPECT_EQ(dialog.Seen[1].First, "Ada Lovelace");
    EXPECT_EQ(dialog.Field(Table, 4), "7123");
}

// Types one character as the keyboard does, whatever alphabet it is from.
void TypeCharacter(QWidget* widget, const QString& character) {
    // The line edit inserts the event's text, not its key code, so Key_unknown will do for letters
    // that have no key of their own.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
    QApplication::sendEvent(widget, &release);
}

// Characters the program's files cannot hold were once stored as "?" without a word.
TEST(QtDialogTest, CharactersOutsideTheFilesCodePageAreRefusedWithAMessage) {
    LoginProbe dialog;
    std::vector<QString> shown;
    // Must be called before events are processed: the message runs its own modal loop, and only a
    // call queued beforehand can press Return inside it.
    const auto answerMessages = [&shown] {
        QTimer::singleShot(0, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // While the login dialog itself is the active modal widget the cast gives null, and
            // nothing is recorded or pressed.
            if (box == nullptr) return;
            shown.push_back(box->windowTitle() + ": " + box->text());
            QTest::keyClick(box, Qt::Key_Return);
        });
    };
    RunAs(dialog, [&] {
        QLineEdit* first = Field(FirstName);
        ASSERT_NE(first, nullptr);
        TypeCharacter(first, QString(QChar(0x0141)));  // the L with stroke of a Polish name
        QTest::keyClicks(first, "ukasz");
        answerMessages();
        QCoreApplication::processEvents();
        EXPECT_EQ(first->text(), QString("ukasz"));

        first->clear();
        // U+00FC and U+20AC both exist in Windows-1252, as the bytes 0xFC and 0x80, so they are
        // accepted although the second lies outside Latin-1.
        for (const QChar c : QString("M") + QChar(0xFC) + QChar(0x20AC)) TypeCharacter(first, QString(c));
        EXPECT_EQ(first->text(), QString("M") + QChar(0xFC) + QChar(0x20AC)) << "Windows-1252 letters and signs";
        QCoreApplication::processEvents();
        // These 42 characters follow the three already there, and 45 is over the limit of 40. The
        // surplus has to vanish without a message, so no answer is queued this time.
        QTest::keyClicks(first, "too long for the limit of forty characters");
        QCoreApplication::processEvents();
        QTest::keyClick(first, Qt::Key_Return);
    });
    ASSERT_EQ(shown.size(), 1u) << "one message for the refused letter, none for the rest";
    EXPECT_EQ(shown[0], QString("Character Not Accepted: This character cannot be stored in the exercise's files.\n"
                                "Please type a similar letter instead."));
    ASSERT_FALSE(dialog.Seen.empty());
    // The dialog's strings hold one Windows-1252 byte per character, so the first three bytes are
    // the three characters typed one by one.
    EXPECT_EQ(dialog.Seen.back().First.substr(0, 3), "M\xFC\x80");
}

TEST(QtDialogTest, PastedLineBreaksAreNotReadBack) {
    LoginProbe dialog;
    RunAs(dialog, [] {
        QLineEdit* first = Field(FirstName);
        ASSERT_NE(first, nullptr);
        // The CR LF in the middle must come back as a single space and the one at the end as
        // nothing, so the field's text stays on one line.
        QApplication::clipboard()->setText("Eve\r\nLogout: ORVE_Spe\r\n");
        first->paste();
        QTest::keyClick(first, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.Field(FirstName, 40), "Eve Logout: ORVE_Spe");
}

// Escape goes through OnCommand like a press of button 2. LoginProbe refuses only id 1, so the
// empty-name rule does not stand in the way and the base handler ends the dialog with 2.
TEST(QtDialogTest, EscapeIsButtonTwo) {
    LoginProbe dialog;
    const int code = RunAs(dialog, [] {
        ASSERT_NE(Field(FirstName), nullptr);
        QTest::keyClicks(Field(FirstName), "Grace");
        QTest::keyClick(Field(FirstName), Qt::Key_Escape);
    });
    EXPECT_EQ(code, 2);
    ASSERT_EQ(dialog.Seen.size(), 1u);
    EXPECT_EQ(dialog.Seen[0].Id, 2);
    EXPECT_EQ(dialog.Seen[0].First, "Grace") << "the fields are read before the handler runs";
}

// EndDialog(5) is called from SetupDialog, so Execute must return 5 without showing a window or
// calling OnCommand. The flag stays false whether the queued action is dropped or runs and finds
// no modal dialog.
TEST(QtDialogTest, DialogEndedDuringSetupNeverAppears) {
    LoginProbe dialog(5);
    bool appeared = false;
    EXPECT_EQ(RunAs(dialog, [&appeared] { appeared = QApplication::activeModalWidget() != nullptr; }), 5);
    EXPECT_FALSE(appeared);
    EXPECT_TRUE(dialog.Seen.empty());
}

// The pan factor dialog as its Part fills it: four characters, all taken by the old value.
class PanFactorProbe final : public platform::Dialog {
public:
    PanFactorProbe() : Dialog(nullptr, "PANFCTR_DLG") {}
    // "0.20" already fills the limit of 4, so a typed character fits only if it replaces the old
    // text.
    void SetupDialog() override { SetField(PanField, "0.20", 4); }
    static constexpr int PanField = 101;
};

// Runs the dialog while `user` types at whatever has the keyboard focus.
int TypeInto(platform::Dialog& dialog, const std::function<void(QWidget& dialog)>& user) {
    QObject run;
    // Unlike RunAs, this waits for the window to become active first, since QApplication has no
    // focus widget to type at before that.
    QTimer::singleShot(0, &run, [user] {
        QWidget* open = QApplication::activeModalWidget();
        ASSERT_NE(open, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(open));
        user(*open);
        // Ends the modal loop when the user's keys left the dialog open, so Execute returns.
        if (open->isVisible()) open->hide();
    });
    return dialog.Execute();
}

TEST(QtDialogTest, TypingReplacesTheFieldTheDialogOpensIn) {
    PanFactorProbe dialog;
    const int code = TypeInto(dialog, [](QWidget&) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->objectName(), QString::number(PanFactorProbe::PanField)) << "the first edit field";
        QTest::keyClicks(focus, "0.5");
        QTest::keyClick(focus, Qt::Key_Return);
    });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(dialog.Field(PanFactorProbe::PanField, 4), "0.5") << "not refused as a fifth character";
}

TEST(QtDialogTest, TabSelectsTheTextOfTheFieldItReaches) {
    LoginProbe dialog;
    TypeInto(dialog, [](QWidget& open) {
        // Table - 1 is 1014, the field just before Table in the tab order, so a single Tab must
        // reach Table.
        auto* last = open.findChild<QLineEdit*>(QString::number(Table - 1));
        ASSERT_NE(last, nullptr);
        // Focus is given as if by mouse, so the selection checked below can only come from the Tab
        // key.
        last->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(last, Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, Field(Table));
        QTest::keyClicks(focus, "12");
        EXPECT_EQ(Field(Table)->text(), QString("12")) << "the old \"7\" was selected and replaced";
        // A click puts the caret where it points, keeping the text.
        QTest::mouseClick(last, Qt::LeftButton);
        // The click on the other field took the focus away first; this one brings it back by
        // mouse, which must not select "12" as Tab would.
        QTest::mouseClick(Field(Table), Qt::LeftButton);
        EXPECT_FALSE(Field(Table)->hasSelectedText());
    });
}

// Lines laid out in columns keep them: such a list box writes in the fixed-pitch font.
TEST(QtDialogTest, AFixedPitchListBoxKeepsItsColumns) {
    for (const auto& [name, fixed] : {std::pair{"FIELD_SELECT", true}, std::pair{"ATLAS_SELECT", false}}) {
        platform::Dialog dialog(nullptr, name);
        // Building the Qt dialog is enough to create its controls, so the font can be read without
        // entering a modal loop. Both templates have their list box under id 101.
        platform::qt::QtDialog shown(dialog, nullptr);
        auto* list = shown.findChild<QListWidget*>("101");
        ASSERT_NE(list, nullptr) << name;
        EXPECT_EQ(list->font().fixedPitch(), fixed) << name;
    }
}

}  // namespace
