/*
 * Checks how message text is converted for Qt and how a message box answers to Return, Escape,
 * letter keys and clicks. RunMessageBox blocks until the box closes, so the user's actions are
 * queued first and run inside its modal loop on the active modal widget. The button they press
 * decides the id returned. The conversion is tested on its own, without a box.
 */
#include "platform/qt/QtMessageBox.h"

#include <functional>
#include <string>
#include <iterator>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/MessageBox.h"

namespace {

using namespace platform;
using platform::qt::MessageText;
using platform::qt::RunMessageBox;

TEST(QtMessageBoxTest, LineEndsBecomeOneBreakEach) {
    struct Case {
        std::string Text;
        QString Expected;
        const char* Source;
    };
    // Breaks are paired from the left: in "\r\n\r\n" two CR LF pairs give two breaks, whereas
    // taking the LF CR in the middle as a pair would leave three.
    const std::vector<Case> cases = {
        {"one\r\ntwo", "one\ntwo", "CR LF, as the program writes them"},
        {"one\n\rtwo", "one\ntwo", "LF CR"},
        {"one\rtwo\nthree", "one\ntwo\nthree", "lone CR and lone LF"},
        {"one\r\n\r\ntwo", "one\n\ntwo", "an empty line between"},
        {"\x93quoted\x94", QString::fromUtf8("\u201Cquoted\u201D"), "Windows-1252 quotes"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) EXPECT_EQ(MessageText(c.Text), c.Expected) << c.Source;
}

// Shows the box while `user` acts on it; presses its escape route should it stay open.
int RunAs(unsigned style, const std::function<void(QMessageBox&)>& user) {
    QObject run;
    // The context object drops the call if it is still pending when RunAs returns.
    QTimer::singleShot(0, &run, [user] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        user(*box);
        // Clicks a button instead of sending Escape or closing the box, since Abort, Retry, Ignore
        // reacts to neither. The answer is then the first button's, so a user action that did
        // nothing gives that id.
        if (box->isVisible()) box->buttons().front()->click();
    });
    return RunMessageBox(nullptr, "Save?\r\nNow", "Question", style);
}

TEST(QtMessageBoxTest, ReturnPressesTheChosenDefault) {
    // The second of Yes, No and Cancel is No, so Return must answer IdNo.
    const int answer = RunAs(MbYesNoCancel | MbIconQuestion | MbDefaultButton2, [](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), QString("Question"));
        EXPECT_EQ(box.text(), QString("Save?\nNow"));
        EXPECT_EQ(box.icon(), QMessageBox::Question);
        EXPECT_EQ(box.buttons().size(), 3);
        QTest::keyClick(&box, Qt::Key_Return);
    });
    EXPECT_EQ(answer, IdNo);
}

TEST(QtMessageBoxTest, EscapeAnswersCancelOrNoOnly) {
    // Cancel wins where there is one, a plain Yes/No takes Escape as No, and a lone OK takes it as
    // OK.
    EXPECT_EQ(RunAs(MbYesNoCancel, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }), IdCancel);
    EXPECT_EQ(RunAs(MbYesNo, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }), IdNo);
    EXPECT_EQ(RunAs(MbOk, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }), IdOk);
    // Abort, Retry, Ignore has no way out but its buttons.
    const int answer = RunAs(MbAbortRetryIgnore | MbIconStop, [](QMessageBox& box) {
        QTest::keyClick(&box, Qt::Key_Escape);
        // Closing the window must be refused just as Escape is, or the box would vanish without an
        // answer.
        box.close();
        ASSERT_TRUE(box.isVisible());
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        // Retry is second in the order the buttons are listed; the fallback in RunAs would click
        // the first, so IdRetry can only come from this click.
        box.buttons()[1]->click();
    });
    EXPECT_EQ(answer, IdRetry);
}

// Waits for the box to come up and be active, as shortcuts need, then presses the key; the button
// pressed releases a moment later, and the box closes.
void PressOn(QMessageBox& box, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    QTest::keyClick(&box, key, modifiers);
    // Must wait here: were the box still visible on return, RunAs would click its first button and
    // could replace the answer being tested.
    EXPECT_TRUE(QTest::qWaitFor([&box] { return !box.isVisible(); }, 1000));
}

TEST(QtMessageBoxTest, TheButtonsFirstLettersAnswerWithOrWithoutAlt) {
    struct Case {
        unsigned Style;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Expected;
    };
    // The row with MbDefaultButton2 and Alt+Y expects Yes although No is the default, so the
    // letter counts and not the default button.
    const Case cases[] = {
        {MbYesNo | MbIconQuestion, Qt::Key_Y, Qt::NoModifier, IdYes},
        {MbYesNo | MbIconQuestion, Qt::Key_N, Qt::AltModifier, IdNo},
        {MbYesNoCancel, Qt::Key_C, Qt::NoModifier, IdCancel},
        {MbYesNoCancel | MbDefaultButton2, Qt::Key_Y, Qt::AltModifier, IdYes},
        {MbOkCancel, Qt::Key_O, Qt::NoModifier, IdOk},
        {MbOkCancel, Qt::Key_C, Qt::AltModifier, IdCancel},
        {MbOk | MbIconExclamation, Qt::Key_O, Qt::AltModifier, IdOk},
        {MbRetryCancel, Qt::Key_R, Qt::NoModifier, IdRetry},
        {MbAbortRetryIgnore, Qt::Key_I, Qt::AltModifier, IdIgnore},
    };
    ASSERT_GT(std::size(cases), 0u);
    for (const Case& c : cases) {
        const int answer = RunAs(c.Style, [&c](QMessageBox& box) { PressOn(box, c.Key, c.Modifiers); });
        EXPECT_EQ(answer, c.Expected) << "style " << c.Style << ", key " << QTest::toString(QKeySequence(c.Key))
                                      << (c.Modifiers == Qt::AltModifier ? " with Alt" : "");
    }
    QStringList texts;
    RunAs(MbYesNoCancel, [&texts](QMessageBox& box) {
        for (QAbstractButton* button : box.buttons()) texts << button->text();
    });
    // The ampersand is Qt's mark for a button's shortcut letter, which is also what makes Alt with
    // that letter work.
    EXPECT_EQ(texts, QStringList({"&Yes", "&No", "&Cancel"}));
}

TEST(QtMessageBoxTest, TheBoxIsWideEnoughForItsCaption) {
    for (const char* caption : {"BMP File Error", "Options Access Denied!", "** Exercise Finished? **"}) {
        QObject run;
        int width = 0;
        int needed = 0;
        QTimer::singleShot(0, &run, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QFont bold = box->font();
            bold.setBold(true);
            const QFontMetrics title(bold);
            // The frame shows the caption in a bold face beside its icon and three buttons, each
            // about a line tall.
            needed = title.horizontalAdvance(QString(caption)) + 4 * title.height();
            width = box->width();
            box->buttons().front()->click();
        });
        // The one-letter text needs hardly any room, so the width measured has to come from the
        // caption.
        RunMessageBox(nullptr, "x", caption, MbOk);
        EXPECT_GE(width, needed) << caption;
    }
}

}  // namespace
