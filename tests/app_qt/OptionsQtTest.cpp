#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/SpectraApplication.h"
#include "options/OptionsStore.h"
#include "platform/qt/QtHost.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;

// Keys go where the focus is, as they do for a user at the keyboard.
void Keys(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

void Press(QWidget* modal, const QString& button) {
    for (QPushButton* b : modal->findChildren<QPushButton*>()) {
        if (b->text().remove('&') == button) QTest::mouseClick(b, Qt::LeftButton);
    }
}

// Runs the action for each modal window by its title once it is up and has the focus.
class KeyboardUser {
public:
    using Action = std::function<void(QWidget*)>;

    explicit KeyboardUser(std::map<QString, Action> actions) : actions_(std::move(actions)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
        timer_.start(20);
    }
    std::vector<std::string> Seen;

private:
    void Step() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == current_) return;
        // Until the window system has given it the focus.
        if (QApplication::focusWidget() == nullptr || QApplication::focusWidget()->window() != modal) return;
        current_ = modal;
        Seen.push_back(modal->windowTitle().toStdString());
        const auto action = actions_.find(modal->windowTitle());
        if (action == actions_.end()) return;
        // After this slot: the keys may open the next modal window.
        QTimer::singleShot(0, modal, [modal, act = action->second] { act(modal); });
    }

    std::map<QString, Action> actions_;
    QWidget* current_ = nullptr;
    QTimer timer_;
};

TEST(OptionsOnQt, TheInstructorFillsTheOptionsFromTheKeyboard) {
    test_support::TemporaryDirectory directory;
    for (const char* name : {"JSpec.spi", "SpecFils.dat", "ORVELogo.bmp", "SpecLab.bmp"}) {
        fs::copy_file(fs::path(ORVE_BUNDLED_DATA) / name, directory.Path() / name);
    }
    const fs::path previous = fs::current_path();
    fs::current_path(directory.Path());

    std::vector<std::string> focusOrder;
    bool passwordHidden = false;
    {
        platform::qt::QtHost host;
        app::SpectraApplication application(host);
        application.Start();
        QApplication::processEvents();
        KeyboardUser user({
            {"Student Accounting",
             [](QWidget*) {
                 Keys("Instructor");
                 Key(Qt::Key_Return);
             }},
            {"Login Complete", [](QWidget* box) { Press(box, "Yes"); }},
            {"Password Required!",
             [](QWidget*) {
                 Keys(QString::fromStdString(app::DefaultPassword()));
                 Key(Qt::Key_Return);
             }},
            {"Default Password", [](QWidget* box) { Press(box, "OK"); }},
            {"Startup Parameters/Options",
             [&](QWidget* dialog) {
                 for (int field = 0; field < 9; ++field) {
                     focusOrder.push_back(QApplication::focusWidget()->objectName().toStdString());
                     if (field == 3) {  // Base Photon Count
                         QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                         Keys("75");
                     }
                     Key(Qt::Key_Tab);
                 }
                 const auto* password = dialog->findChild<QLineEdit*>("399");
                 passwordHidden = password != nullptr && password->echoMode() == QLineEdit::Password;
                 Key(Qt::Key_Return);
             }},
            {"Use as Defaults?", [](QWidget* box) { Press(box, "No"); }},
        });
        QWidget* frame = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->windowTitle() == "ORVE Exercise - Stellar Spectra") frame = w;
        }
        ASSERT_NE(frame, nullptr);
        QTest::keyClick(frame, Qt::Key_L, Qt::AltModifier);  // "&Log In..."
        EXPECT_TRUE(QTest::qWaitFor([&] { return application.MainWindow()->LoggedIn; }, 5000));

        EXPECT_EQ(user.Seen, (std::vector<std::string>{"Student Accounting", "Login Complete", "Password Required!",
                                                       "Default Password", "Startup Parameters/Options",
                                                       "Use as Defaults?"}));
        EXPECT_EQ(focusOrder, (std::vector<std::string>{"311", "318", "319", "321", "324", "322", "323", "316", "399"}))
            << "the first edit field has the focus and Tab follows the fields";
        EXPECT_TRUE(passwordHidden) << "the password shows as dots";
        EXPECT_EQ(application.MainWindow()->Options->BasePhotonCount, 75);
    }
    fs::current_path(previous);
}

}  // namespace
