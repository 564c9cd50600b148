#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DesktopSession.h"
#include "app/SpectraApplication.h"
#include "classification/SpClassificationWindow.h"
#include "classification/SpTblWindow.h"
#include "help/HelpWindow.h"
#include "options/ExerciseOptions.h"
#include "options/OptionsStore.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/QtWindowPeer.h"
#include "resources/ClassifyCommandIds.h"
#include "support/ModalDriver.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;
using platform::qt::QtWindowPeer;

// Long enough for openbox to map, frame, place and restack what it was asked to.
constexpr int SettleMs = 400;

QWidget* FrameOf(const platform::Window* window) {
    QWidget* client = QtWindowPeer::ClientOf(window);
    return client != nullptr ? client->window() : nullptr;
}

std::uint64_t IdOf(const platform::Window* window) { return FrameOf(window)->winId(); }

// The action of a menu entry anywhere in the frame's menus, by its text.
QAction* MenuEntry(QWidget* frame, const QString& text) {
    std::vector<QAction*> actions;
    for (QMenuBar* bar : frame->findChildren<QMenuBar*>()) {
        for (QAction* a : bar->actions()) actions.push_back(a);
    }
    while (!actions.empty()) {
        QAction* a = actions.back();
        actions.pop_back();
        if (a->text() == text) return a;
        if (a->menu() != nullptr) {
            for (QAction* inner : a->menu()->actions()) actions.push_back(inner);
        }
    }
    return nullptr;
}

// Answers the modal windows as a student would: the first atlas, or the one asked for; Escape for
// the pan factor; the default button of message boxes, and Yes for leaving the window.
class Student {
public:
    int AtlasDown = 0;  // how many entries below the current one to choose

    void Act(QWidget* modal) const {
        const QString title = modal->windowTitle();
        if (title == "Select Spectral Atlas") {
            auto* list = modal->findChild<QListWidget*>();
            ASSERT_NE(list, nullptr);
            for (int i = 0; i < AtlasDown; ++i) QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        } else if (title == "Returning to Main Window") {
            QTest::keyClick(modal, Qt::Key_Y);
        } else if (title == "Set Pan Factor") {
            QTest::keyClick(modal, Qt::Key_Escape);
        } else {
            QTest::keyClick(modal, Qt::Key_Return);
        }
    }
};

// The program on the desktop with the classification window open, in a directory of its own with
// every bundled file and options that need no login.
class ClassificationOnDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        if (!desktop::DesktopProblem().empty()) GTEST_SKIP() << "no X desktop: " << desktop::DesktopProblem();
        for (const auto& entry : fs::directory_iterator(ORVE_BUNDLED_DATA)) {
            if (entry.is_regular_file()) fs::copy_file(entry.path(), directory_.Path() / entry.path().filename());
        }
        app::ExerciseOptions options;
        options.SetDefaults("0.87", app::DefaultPassword());
        options.LoginRequired = false;
        const app::OptionsBytes bytes = options.Serialize();
        std::ofstream(directory_.Path() / "Specopts.ini", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        previous_ = fs::current_path();
        fs::current_path(directory_.Path());

        host_ = std::make_unique<platform::qt::QtHost>();
        application_ = std::make_unique<app::SpectraApplication>(*host_);
        application_->Start();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FrameOf(application_->MainWindow())));
        application_->MainWindow()->ClassifySpectra();
        window_ = dynamic_cast<classification::SpClassificationWindow*>(application_->MainWindow()->Classification);
        ASSERT_NE(window_, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(FrameOf(window_)));
        QTest::qWait(SettleMs);
    }
    void TearDown() override {
        application_.reset();
        host_.reset();
        if (!previous_.empty()) fs::current_path(previous_);
    }

    // Chooses a menu entry of the classification window and waits for what it opened to settle.
    void Choose(const QString& entry) {
        QAction* action = MenuEntry(FrameOf(window_), entry);
        ASSERT_NE(action, nullptr) << entry.toStdString();
        action->trigger();
        QTest::qWait(SettleMs);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    }

    // Where in the stacking order, from the bottom; -1 when not there.
    static int StackedAt(const platform::Window* window) {
        const std::vector<std::uint64_t> order = desktop::StackingOrder();
        const auto it = std::find(order.begin(), order.end(), IdOf(window));
        return it == order.end() ? -1 : static_cast<int>(it - order.begin());
    }

    // A real click of the mouse at a point of the window's client area.
    static void ClickAt(const platform::Window* window, int x, int y, int button = 1) {
        const QPoint at = QtWindowPeer::ClientOf(window)->mapToGlobal(QPoint(x, y));
        ASSERT_TRUE(desktop::XDoTool({"mousemove", std::to_string(at.x()), std::to_string(at.y()), "click",
                                      std::to_string(button)}));
        QTest::qWait(SettleMs);
    }

    classification::SpClassificationWindow* window_ = nullptr;
    Student student_;
    test_support::ModalDriver driver_{[this](QWidget* modal) { student_.Act(modal); }};
    std::unique_ptr<platform::qt::QtHost> host_;
    std::unique_ptr<app::SpectraApplication> application_;

private:
    test_support::TemporaryDirectory directory_;
    fs::path previous_;
};

TEST_F(ClassificationOnDesktop, TheAtlasOpensBesideTheWindowAndKeepsThePlaceGivenIt) {
    Choose("&Atlas of Standard Spectra");
    ASSERT_NE(window_->AtlasWindow, nullptr);
    const QRect owner = FrameOf(window_)->frameGeometry();
    const QRect atlas = FrameOf(window_->AtlasWindow)->frameGeometry();
    EXPECT_FALSE(owner.intersects(atlas)) << "the atlas at " << atlas.x() << ", " << atlas.y();
    EXPECT_GE(atlas.left(), owner.right()) << "on the right";
    EXPECT_LE(atlas.left() - owner.right(), 2);
    EXPECT_EQ(atlas.top(), owner.top());

    // The student drags it away; the next atlas opens there.
    ASSERT_TRUE(desktop::XDoTool({"windowmove", std::to_string(IdOf(window_->AtlasWindow)), "700", "420"}));
    QTest::qWait(SettleMs);
    const QPoint given = FrameOf(window_->AtlasWindow)->pos();
    ASSERT_NE(given, atlas.topLeft()) << "moved";
    student_.AtlasDown = 1;
    Choose("&Atlas of Standard Spectra");
    EXPECT_EQ(window_->AtlasWindow->Title(), "Giant Standards");
    EXPECT_EQ(FrameOf(window_->AtlasWindow)->pos(), given) << "where the student put the last one";
}

TEST_F(ClassificationOnDesktop, OwnedWindowsStayAboveAfterADialogAMessageAndAClick) {
    Choose("&Atlas of Standard Spectra");
    Choose("Spectral Line &Table");
    ASSERT_NE(window_->AtlasWindow, nullptr);
    ASSERT_NE(window_->LineTableWindow, nullptr);
    const auto above = [this](const char* after) {
        const int owner = StackedAt(window_);
        ASSERT_GE(owner, 0);
        EXPECT_GT(StackedAt(window_->AtlasWindow), owner) << "the atlas, after " << after;
        EXPECT_GT(StackedAt(window_->LineTableWindow), owner) << "the line table, after " << after;
    };
    above("opening");
    Choose("&Pan Factor...");
    above("the pan factor dialog");
    ClickAt(window_, 200, 200);
    above("a click in the plots");
    Choose("Line &Equivalent Width");  // nothing marked: a message box
    ClickAt(window_, 300, 100);
    above("the message and a click");
    const platform::Rect down = window_->Button(resources::classify::BnDown).Bounds;
    ClickAt(window_, down.Left + 10, down.Top + 10);
    EXPECT_EQ(window_->AtlasWindow->Current, 2);
    above("a click on Down");
    // A click on the menu bar, its menu closed again.
    const QPoint menu = FrameOf(window_)->findChild<QMenuBar*>()->mapToGlobal(QPoint(20, 8));
    ASSERT_TRUE(desktop::XDoTool({"mousemove", std::to_string(menu.x()), std::to_string(menu.y()), "click", "1"}));
    QTest::qWait(SettleMs);
    ASSERT_TRUE(desktop::XDoTool({"key", "Escape"}));
    QTest::qWait(SettleMs);
    above("a click in the menu bar");
    // A click on the title bar reaches the window manager only.
    const QRect frame = FrameOf(window_)->frameGeometry();
    const QPoint title(frame.left() + 300, FrameOf(window_)->geometry().top() - 8);
    ASSERT_TRUE(desktop::XDoTool({"mousemove", std::to_string(title.x()), std::to_string(title.y()), "click", "1"}));
    QTest::qWait(SettleMs);
    above("a click on the title bar");
    EXPECT_EQ(driver_.Seen, (std::vector<std::string>{"Select Spectral Atlas", "Set Pan Factor", "Line Not Marked!"}));
}

TEST_F(ClassificationOnDesktop, TheWheelAndTheKeysScrollTheAtlasTheTableAndHelp) {
    Choose("&Atlas of Standard Spectra");
    Choose("Spectral Line &Table");
    classification::SpAtlasWindow& atlas = *window_->AtlasWindow;
    classification::SpTblWindow& table = *window_->LineTableWindow;

    ClickAt(&atlas, 100, 50, 5);  // the wheel, towards the student
    EXPECT_EQ(atlas.GetScroller()->YPos, 1);
    QTest::keyClick(QtWindowPeer::ClientOf(&atlas), Qt::Key_PageDown);
    EXPECT_EQ(atlas.GetScroller()->YPos, 4);
    QTest::keyClick(QtWindowPeer::ClientOf(&atlas), Qt::Key_Home);
    EXPECT_EQ(atlas.GetScroller()->YPos, 0);
    EXPECT_EQ(atlas.Current, 1);

    ClickAt(&table, 100, 50, 5);
    EXPECT_EQ(table.GetScroller()->YPos, 3);
    QWidget* tableClient = QtWindowPeer::ClientOf(&table);
    QTest::keyClick(tableClient, Qt::Key_End);
    EXPECT_EQ(table.GetScroller()->YPos, table.GetScroller()->YRange);
    QTest::keyClick(tableClient, Qt::Key_PageUp);
    EXPECT_EQ(table.GetScroller()->YPos, table.GetScroller()->YRange - 9);
    const int top = table.GetScroller()->YPos;
    QTest::keyClick(tableClient, Qt::Key_Down);
    EXPECT_EQ(table.CurrentRow, top + 1) << "Down still marks a row: the top one in view, from none";

    std::ofstream("LONG.HLP") << "*** Long Topic ***\r\n" << [] {
        std::string lines;
        for (int i = 1; i <= 100; ++i) lines += "Line " + std::to_string(i) + " of a long help text.\r\n";
        return lines;
    }();
    help::HelpWindow* help = help::OpenHelpWindow(*window_, "Long Topic", "LONG.HLP", false, false);
    help->Show();
    ASSERT_TRUE(QTest::qWaitFor([help] { return help->Lines && help->Lines->Loaded; }));
    QTest::qWait(SettleMs);
    ClickAt(help, 100, 100, 5);
    EXPECT_GT(help->GetScroller()->YPos, 2);
    QTest::keyClick(QtWindowPeer::ClientOf(help), Qt::Key_End);
    EXPECT_EQ(help->GetScroller()->YPos, help->GetScroller()->YRange);
    ClickAt(help, 100, 100, 4);  // and away from the student
    EXPECT_LT(help->GetScroller()->YPos, help->GetScroller()->YRange);
}

// The student minimised both windows and came back to the classification window by the window
// manager (Alt+Tab): "Back" leaves the main window on the screen and active.
TEST_F(ClassificationOnDesktop, BackLeavesTheMainWindowShownAndActive) {
    QWidget* main = FrameOf(application_->MainWindow());
    QWidget* classify = FrameOf(window_);
    classify->showMinimized();
    QTest::qWait(SettleMs);
    main->showMinimized();
    QTest::qWait(SettleMs);
    ASSERT_TRUE(desktop::WmCtrl({"-i", "-a", std::to_string(classify->winId())}));
    ASSERT_TRUE(QTest::qWaitFor([classify] { return !classify->isMinimized(); }));
    QTest::qWait(SettleMs);
    ASSERT_TRUE(main->isMinimized());

    Choose("&Back");
    EXPECT_TRUE(QTest::qWaitFor([classify] { return classify->isMinimized(); }));
    EXPECT_TRUE(QTest::qWaitFor([main] { return main->isVisible() && !main->isMinimized(); }));
    EXPECT_TRUE(QTest::qWaitFor([main] { return desktop::ActiveWindow() == main->winId(); }))
        << "the window manager's active window";
    EXPECT_EQ(driver_.Seen, std::vector<std::string>{"Returning to Main Window"});
}

}  // namespace
