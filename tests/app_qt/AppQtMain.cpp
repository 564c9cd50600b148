#include <QApplication>
#include <gtest/gtest.h>

// The main window on real Qt widgets, on the offscreen platform: no screen needed.
int main(int argc, char* argv[]) {
    // The offscreen platform, with a screen of its own when CTest gives one ("offscreen:configfile=...").
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
