#include "platform/qt/QtMessageBox.h"

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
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
    QTimer::singleShot(0, &run, [user] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        user(*box);
        if (box->isVisible()) box->buttons().front()->click();
    });
    return RunMessageBox(nullptr, "Save?\r\nNow", "Question", style);
}

TEST(QtMessageBoxTest, ReturnPressesTheChosenDefault) {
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
    EXPECT_EQ(RunAs(MbYesNoCancel, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }), IdCancel);
    EXPECT_EQ(RunAs(MbYesNo, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }), IdNo);
    EXPECT_EQ(RunAs(MbOk, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }), IdOk);
    // Abort, Retry, Ignore has no way out but its buttons.
    const int answer = RunAs(MbAbortRetryIgnore | MbIconStop, [](QMessageBox& box) {
        QTest::keyClick(&box, Qt::Key_Escape);
        box.close();
        ASSERT_TRUE(box.isVisible());
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        box.buttons()[1]->click();
    });
    EXPECT_EQ(answer, IdRetry);
}

}  // namespace
