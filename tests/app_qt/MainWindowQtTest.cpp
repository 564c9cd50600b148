/*
 * Drives the whole program through real Qt widgets with simulated keys and mouse clicks, then
 * checks both the widgets and the program's own objects behind them. Windows are found by title
 * and buttons by their text, and results that depend on timers or window activation are polled
 * with a time limit instead of being read at once. Modal windows are answered from outside the
 * test's own flow, by a ModalDriver or a timer, because the test cannot act while such a window
 * holds control. Each program runs in a temporary exercise directory made current before it starts
 * and left after it is gone.
 */
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "app/SpectraApplication.h"
#include "classification/SpClassificationWindow.h"
#include "observatory/SkyView.h"
#include "observatory/TelescopeControl.h"
#include "platform/qt/QtHost.h"
#include "resources/CommandIds.h"
#include "spectrometer/SpectraInstrumentPanel.h"
#include "spectrometer/SpectrometerWindow.h"
#include "support/ModalDriver.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;

// Hidden windows are skipped, so a null result can also mean "not shown yet"; callers poll with it
// until a window appears.
QWidget* FrameTitled(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle() == title) return w;
    }
    return nullptr;
}

QWidget* MainFrame() { return FrameTitled("ORVE Exercise - Stellar Spectra"); }

// What a user at the keyboard does with each modal window of these tests.
struct Student {
    // Windows are told apart by title, and one with a title not listed here is left unanswered. A
    // failed ASSERT returns from this function alone; the test itself goes on.
    static void Act(QWidget* modal, const QString& title) {
        if (title == "Student Accounting") {
            auto* name = modal->findChild<QLineEdit*>("1011");
            auto* table = modal->findChild<QLineEdit*>("1015");
            ASSERT_NE(name, nullptr);
            ASSERT_NE(table, nullptr);
            QTest::keyClicks(name, "John Smith");
            QTest::keyClicks(table, "123456");  // the field keeps 4 characters
            // Return is pressed after both fields are filled, because it accepts the dialog.
            QTest::keyClick(name, Qt::Key_Return);
        } else if (title == "Login Complete") {
            for (QPushButton* button : modal->findChildren<QPushButton*>()) {
                // Button texts carry an ampersand for their mnemonic, which is taken out before
                // comparing.
                if (button->text().remove('&') == "Yes") QTest::mouseClick(button, Qt::LeftButton);
            }
        } else if (title == "** Exercise Finished? **") {
            QTest::keyClick(modal, Qt::Key_N);  // "No": the exercise goes on
        } else if (title == "Select Spectral Atlas") {
            QTest::keyClick(modal, Qt::Key_Return);  // the first atlas
        } else if (title == "Export") {
            auto* name = modal->findChild<QLineEdit*>("fileNameEdit");  // Qt's file dialog
            ASSERT_NE(name, nullptr);
            // Typing replaces the selection, so a name the dialog already suggests does not end up
            // joined to "handout.pdf". The bare name lands in the directory the dialog shows.
            name->selectAll();
            QTest::keyClicks(name, "handout.pdf");
            QTest::keyClick(name, Qt::Key_Return);
        }
    }
};

// Connects the answers in Student::Act to the shared driver, whose Seen lists the titles met, in
// order. A test creates it before the action that opens the first modal window.
class ModalDriver : public test_support::ModalDriver {
public:
    ModalDriver() : test_support::ModalDriver([](QWidget* modal) { Student::Act(modal, modal->windowTitle()); }) {}
};

// A directory of its own with copies of the bundled files named, the current one while it lasts.
class ExerciseDirectory {
public:
    // The old directory is noted before the switch, and the switch comes after copying. A name
    // missing from the bundled data makes copy_file throw, which ends the test there.
    explicit ExerciseDirectory(std::initializer_list<const char*> names) : previous_(fs::current_path()) {
        for (const char* name : names) fs::copy_file(fs::path(ORVE_BUNDLED_DATA) / name, directory_.Path() / name);
        fs::current_path(directory_.Path());
    }
    // The body runs before the members are destroyed, so the process has left the temporary
    // directory by the time it is removed.
    ~ExerciseDirectory() { fs::current_path(previous_); }
    fs::path Path() const { return directory_.Path(); }

private:
    test_support::TemporaryDirectory directory_;
    fs::path previous_;
};

TEST(MainWindowOnQt, OpensWithItsMenuAndTakesALoginFromTheKeyboard) {
    ExerciseDirectory directory({"JSpec.spi", "SpecFils.dat", "ORVELogo.bmp", "SpecLab.bmp"});
    {
        // The inner block ends the application and then the host before the log is read below,
        // while the exercise directory is still there.
        platform::qt::QtHost host;
        app::SpectraApplication application(host);
        application.Start();
        QApplication::processEvents();

        QWidget* frame = MainFrame();
        ASSERT_NE(frame, nullptr);
        bool clientFound = false;
        // The client area has no name to search for, so it is recognised by its exact size among
        // all descendants.
        for (QWidget* child : frame->findChildren<QWidget*>()) clientFound |= child->size() == QSize(633, 436);
        EXPECT_TRUE(clientFound) << "a client area of 633 x 436";
        EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowCloseButtonHint)) << "the exercise ends through Quit";

        QStringList entries;
        for (QMenuBar* bar : frame->findChildren<QMenuBar*>()) {
            for (QAction* action : bar->actions()) entries << action->text();
        }
        EXPECT_EQ(entries.join("|").toStdString(), "&Log In...|&Run|&Field...|&Telescope|&Quit|&Help");

        ModalDriver driver;
        QTest::keyClick(frame, Qt::Key_L, Qt::AltModifier);  // the mnemonic of "&Log In..."
        // The login runs through two modal windows, so the flag is polled: at most 100 waits of 20
        // ms, about 2 seconds.
        for (int i = 0; i < 100 && !application.MainWindow()->LoggedIn; ++i) QTest::qWait(20);

        EXPECT_EQ(driver.Seen, (std::vector<std::string>{"Student Accounting", "Login Complete"}));
        EXPECT_TRUE(application.MainWindow()->LoggedIn);
        // The stem joins the first initial and the last name: "John Smith" gives "JSmith".
        EXPECT_EQ(application.MainWindow()->Login.FileStem(), "JSmith");
        EXPECT_EQ(application.MainWindow()->Login.TableNumber(), "1234");

        // The keyboard is back with the main window: its menu keys work without a click.
        EXPECT_TRUE(QTest::qWaitFor([frame] { return QApplication::activeWindow() == frame; }));
        QTest::keyClick(frame, Qt::Key_Q, Qt::AltModifier);
        // Two windows were seen during the login, so the third must be the one Quit opens.
        EXPECT_TRUE(QTest::qWaitFor([&driver] { return driver.Seen.size() == 3; }));
        EXPECT_EQ(driver.Seen.back(), "** Exercise Finished? **");
        // The question has to be gone before the frame is checked, or its visibility would say
        // nothing about the answer.
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
        EXPECT_TRUE(frame->isVisible()) << "answered No";
    }
    // Binary mode keeps the CR LF line ends that the search below expects.
    std::ifstream log(directory.Path() / "ORVELog.log", std::ios::binary);
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("Name1: John Smith\r\n"), std::string::npos);
}

// The text must match exactly, ampersands included; null means that no such button exists below
// the frame.
QPushButton* PanelButton(QWidget* frame, const QString& text) {
    for (QPushButton* button : frame->findChildren<QPushButton*>()) {
        if (button->text() == text) return button;
    }
    return nullptr;
}

// The program on the Qt host with the observatory open, as "&Take Spectra" opens it.
struct ObservatoryOnQt {
    // The host must be declared before the application, which is built on it and must be destroyed
    // first.
    platform::qt::QtHost host;
    app::SpectraApplication application{host};
    ObservatoryOnQt() {
        application.Start();
        // Opens the observatory by calling the command directly, without a login.
        application.MainWindow()->TakeSpectra();
    }
    app::SpectraMainWindow& Main() { return *application.MainWindow(); }
};

// The observatory on real widgets and real timers: the access, the dome, a held direction button.
TEST(MainWindowOnQt, TheTelescopeMovesWhileItsButtonIsHeld) {
    ExerciseDirectory directory({"JSpec.spi", "SpecFils.dat", "ORVELogo.bmp", "SpecLab.bmp", "PLEIADES.STR"});
    {
        ObservatoryOnQt program;
        app::SpectraMainWindow& main = program.Main();
        QWidget* frame = MainFrame();
        ASSERT_NE(frame, nullptr);
        QPushButton* dome = PanelButton(frame, "Dome");
        ASSERT_NE(dome, nullptr);
        // The limit of 6 seconds leaves a margin over the longest access time of 5.
        EXPECT_TRUE(QTest::qWaitFor([dome] { return dome->isEnabled(); }, 6000)) << "the access takes 1 to 5 s";

        observatory::TelescopeControl& control = *main.TelescopeControl;
        QTest::mouseClick(dome, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&control] { return control.DomeState == observatory::Dome::Open; }, 10000));
        QTest::mouseClick(PanelButton(frame, "Tracking"), Qt::LeftButton);
        // Tracking is switched on before the direction buttons are used, and the north button is
        // then required to be enabled.
        ASSERT_TRUE(control.Tracking);

        QPushButton* north = PanelButton(frame, "N");
        ASSERT_NE(north, nullptr);
        ASSERT_TRUE(north->isEnabled());
        const long double dec = control.Dec;
        // Press and release are sent separately, since a click would not hold the button long
        // enough for the timer to step.
        QTest::mousePress(north, Qt::LeftButton);
        EXPECT_TRUE(control.NorthLamp.On());
        // At 125 ms a step, 400 ms leaves room for about three steps; one is enough for the check.
        QTest::qWait(400);  // steps every 125 ms
        QTest::mouseRelease(north, Qt::LeftButton);
        EXPECT_FALSE(control.NorthLamp.On());
        EXPECT_GT(control.Dec, dec);
        const long double stopped = control.Dec;
        // Two more steps would fit into these 300 ms, so an unchanged declination shows that the
        // release stopped the stepping. Exact comparison is right here because the value must not
        // be touched at all.
        QTest::qWait(300);
        EXPECT_EQ(control.Dec, stopped) << "released: the telescope stands";
    }
}

// Every bundled file in a directory of its own, and the program on it taken to the atlas as a
// student does from the keyboard: log in, "Run", "Classify Spectra", then "Load", "Atlas of
// Standard Spectra".
class AtlasOnQt {
public:
    AtlasOnQt() {
        for (const auto& entry : fs::directory_iterator(ORVE_BUNDLED_DATA)) {
            // Folders are left out, as copy_file does not copy a directory.
            if (entry.is_regular_file()) fs::copy_file(entry.path(), directory.Path() / entry.path().filename());
        }
        // The members are ready before this body runs, so the directory is already current, and
        // the files are all in place before the program starts.
        application.Start();
    }

    // Alt and a key in `frame`, once the activations asked for by windows shown and menus closed
    // are through.
    static void Keys(QWidget* frame, std::initializer_list<Qt::Key> sequence) {
        QTest::qWait(50);
        frame->activateWindow();
        // A failure here returns from Keys alone, but it still counts as fatal for the
        // ASSERT_NO_FATAL_FAILURE that the tests put around OpenAtlas.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        for (Qt::Key key : sequence) QTest::keyClick(frame, key, Qt::AltModifier);
    }

    // Each step waits for what the next one needs, because keys sent too early would reach the
    // wrong window. The login and the choice of an atlas are answered by the driver.
    void OpenAtlas() {
        main = MainFrame();
        ASSERT_NE(main, nullptr);
        Keys(main, {Qt::Key_L});
        ASSERT_TRUE(QTest::qWaitFor([&] { return application.MainWindow()->LoggedIn; }));
        // LoggedIn by itself is not enough: a modal window still open would block the main
        // window's menu.
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
        Keys(main, {Qt::Key_R});
        // The open menu is a popup of its own and takes the plain letter, without Alt.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_C);
        // The condition also stores the frame it finds, so the member is set as soon as the wait
        // succeeds.
        ASSERT_TRUE(QTest::qWaitFor([this] { return (classify = FrameTitled("Classify Spectra")) != nullptr; }));
        Keys(classify, {Qt::Key_L});
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_A);
        ASSERT_TRUE(QTest::qWaitFor([this] { return (atlas = FrameTitled("Main Sequence Standards")) != nullptr; }));
    }

    // The directory is declared first so that it outlives the program and its windows. It is
    // constructed in place, without a copy, so the old current directory is restored once.
    ExerciseDirectory directory = ExerciseDirectory({});
    platform::qt::QtHost host;
    app::SpectraApplication application{host};
    ModalDriver driver;
    QWidget* main = nullptr;
    QWidget* classify = nullptr;
    QWidget* atlas = nullptr;
};

// The reported crash: log in, classify, load an atlas, close the atlas window from its title bar
// (or Alt+F4), press Down. No window of the run closes from outside, and Down steps on.
TEST(MainWindowOnQt, NoWindowOfAClassificationRunClosesFromItsTitleBar) {
    AtlasOnQt run;
    ASSERT_NO_FATAL_FAILURE(run.OpenAtlas());
    // The windows are tried from the innermost outwards, so each check is made while the windows
    // it depends on are still expected to be open.
    for (QWidget* frame : {run.atlas, run.classify, run.main}) {
        frame->close();  // what the title bar's close button and Alt+F4 send
        QTest::qWait(20);
        EXPECT_TRUE(frame->isVisible()) << frame->windowTitle().toStdString();
    }
    // Classification is held through a more general pointer, and the cast also shows that the open
    // window is of the expected type.
    auto* window = dynamic_cast<classification::SpClassificationWindow*>(run.application.MainWindow()->Classification);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->AtlasWindow, nullptr);
    QPushButton* down = PanelButton(run.classify, "Down");
    ASSERT_NE(down, nullptr);
    // The step acts on the atlas window, so it works only if the close requests above left that
    // window alive.
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(window->AtlasWindow->Current, 2);
}

// The plots exported from the menu through Qt's file dialog, which opens in the exercise directory.
TEST(MainWindowOnQt, ThePlotsAreExportedThroughTheFileDialog) {
    AtlasOnQt run;
    ASSERT_NO_FATAL_FAILURE(run.OpenAtlas());
    // "&Results", "&Export...", as the menu bar has it.
    QAction* exportAction = nullptr;
    // The search takes in the actions inside menus, not just the entries on the bar, so the menu
    // need not be opened first.
    for (QAction* action : run.classify->findChildren<QAction*>()) {
        if (action->text() == "&Export...") exportAction = action;
    }
    ASSERT_NE(exportAction, nullptr);
    ASSERT_TRUE(exportAction->isEnabled());
    exportAction->trigger();
    const fs::path pdf = run.directory.Path() / "handout.pdf";
    // Joins the titles met so far, so that a timeout shows which modal window the run got to.
    const auto seen = [&run] {
        std::string all;
        for (const std::string& title : run.driver.Seen) all += title + "; ";
        return all;
    };
    ASSERT_TRUE(QTest::qWaitFor([&pdf] { return fs::exists(pdf); }, 10000)) << "modal windows: " << seen();
    EXPECT_EQ(run.driver.Seen.back(), "Export");
    std::ifstream in(pdf, std::ios::binary);
    // Starts as four zero bytes, so a file shorter than that cannot match the PDF signature.
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
}

// A reading on real widgets and timers: the spectrometer counts, its title bar does not close it,
// and its Return gives the telescope back.
TEST(MainWindowOnQt, TheSpectrometerCountsAndReturnsOnlyThroughItsMenu) {
    ExerciseDirectory directory({"JSpec.spi", "SpecFils.dat", "ORVELogo.bmp", "SpecLab.bmp", "PLEIADES.STR"});
    std::ifstream index("JSpec.spi");
    for (std::string line; std::getline(index, line);) {
        const std::size_t open = line.find('\'');
        // Takes the text between the first two quotes. In "A 'B0V.SPC'" the quotes are at 2 and
        // 10, so 10 - 2 - 1 = 7 characters from position 3 give the name. Every line is expected
        // to hold a quoted name.
        const std::string name = line.substr(open + 1, line.find('\'', open + 1) - open - 1);
        // A name that the index repeats, or a file already copied, is skipped rather than failing
        // the copy.
        fs::copy_file(fs::path(ORVE_BUNDLED_DATA) / name, directory.Path() / name, fs::copy_options::skip_existing);
    }
    {
        ObservatoryOnQt program;
        app::SpectraMainWindow& main = program.Main();
        QWidget* frame = MainFrame();
        ASSERT_NE(frame, nullptr);
        observatory::TelescopeControl& control = *main.TelescopeControl;
        QPushButton* dome = PanelButton(frame, "Dome");
        ASSERT_TRUE(QTest::qWaitFor([dome] { return dome->isEnabled(); }, 6000));
        QTest::mouseClick(dome, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&control] { return control.DomeState == observatory::Dome::Open; }, 10000));
        QTest::mouseClick(PanelButton(frame, "Tracking"), Qt::LeftButton);

        // Beside a star: the sky is read, slowly enough never to reach the S/N limit.
        observatory::StarList& stars = main.SkyView->Stars;
        // Rewinding first makes Next return the first star, whatever the program has read from the
        // list before.
        stars.ResetCursor();
        const observatory::StarRecord* star = stars.Next();
        ASSERT_NE(star, nullptr);
        // The declination is the star's own and only the right ascension is shifted, just enough
        // to miss it; the star count checked further down must therefore stay at 0.
        control.SlewTo(star->RA + 0.001L, star->Dec);
        // The reading has to wait until the slew is over, since the position is still changing
        // before that.
        ASSERT_TRUE(QTest::qWaitFor([&control] { return control.Motion != observatory::MotionState::Slewing; }, 5000));
        QTest::mouseClick(PanelButton(frame, "Monitor"), Qt::LeftButton);
        QPushButton* reading = PanelButton(frame, "Take Reading");
        // The button is required to be enabled once the monitor is on, so that the click on it
        // really opens the spectrometer.
        ASSERT_NE(reading, nullptr);
        ASSERT_TRUE(reading->isEnabled());
        QTest::mouseClick(reading, Qt::LeftButton);
        spectrometer::SpectrometerWindow* spectrometer = main.SpectraInstrument->Spectrometer;
        ASSERT_NE(spectrometer, nullptr);
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->windowTitle() == "Reticon Spectrometer Reading") window = w;
        }
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(reading->isEnabled());
        EXPECT_FALSE(dome->isEnabled());

        // Looks through the entries on the window's own menu bar and returns null if none matches.
        // The text must include the ampersand.
        const auto menuEntry = [window](const QString& text) -> QAction* {
            for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
                for (QAction* action : bar->actions()) {
                    if (action->text() == text) return action;
                }
            }
            return nullptr;
        };
        ASSERT_NE(menuEntry("Start/Resume &Count"), nullptr);
        menuEntry("Start/Resume &Count")->trigger();
        // Counts arrive from a timer, so the total is polled and not expected right after the
        // trigger.
        EXPECT_TRUE(QTest::qWaitFor([spectrometer] { return spectrometer->Reading.TotalSky > 0; }, 2000));
        EXPECT_EQ(spectrometer->Reading.TotalStar, 0);

        window->close();  // what the title bar's close button sends
        QTest::qWait(20);
        EXPECT_TRUE(window->isVisible());
        // The same pointer as before shows that the close request did not replace or drop the
        // spectrometer, beyond its window staying visible.
        ASSERT_EQ(main.SpectraInstrument->Spectrometer, spectrometer);

        menuEntry("&Stop Count")->trigger();
        // The counts are not saved: "No" lets them go.
        QTimer::singleShot(200, [] {
            QWidget* question = QApplication::activeModalWidget();
            ASSERT_NE(question, nullptr);
            EXPECT_EQ(question->windowTitle().toStdString(), "Spectrum Not Saved!");
            for (QPushButton* button : question->findChildren<QPushButton*>()) {
                if (button->text().remove('&') == "No") QTest::mouseClick(button, Qt::LeftButton);
            }
        });
        menuEntry("&Return")->trigger();
        // A null pointer marks the end of the reading. The controls checked next were disabled
        // while the spectrometer was open and must be usable again.
        EXPECT_TRUE(QTest::qWaitFor([&main] { return main.SpectraInstrument->Spectrometer == nullptr; }, 2000));
        EXPECT_TRUE(reading->isEnabled());
        EXPECT_TRUE(dome->isEnabled());
        EXPECT_TRUE(main.GetMenu()->IsCommandAvailable(resources::CmClassifySpectra));
    }
}

}  // namespace
