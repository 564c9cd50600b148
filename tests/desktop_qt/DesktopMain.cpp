#include <QApplication>
#include <gtest/gtest.h>

#include <cstring>

#include "DesktopSession.h"

// Real widgets on a real X display with a real window manager: what the offscreen platform cannot
// show, the stacking of windows, their places, the wheel. The display is the program's own.
int main(int argc, char* argv[]) {
    desktop::DesktopSession session;
    bool listing = false;
    for (int i = 1; i < argc; ++i) listing |= std::strcmp(argv[i], "--gtest_list_tests") == 0;
    if (listing) {
        desktop::SetDesktopProblem("only listing");
    } else if (!session.Start()) {
        desktop::SetDesktopProblem(session.Problem());
    }
    qputenv("QT_QPA_PLATFORM", desktop::DesktopProblem().empty() ? "xcb" : "offscreen");
    int result = 0;
    {
        QApplication application(argc, argv);
        testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    session.Stop();
    return result;
}
