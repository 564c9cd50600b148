#include <QApplication>
#include <gtest/gtest.h>

#include "platform/qt/QtHost.h"

// The Qt host's tests use real widgets on the offscreen platform: no screen needed.
int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    platform::qt::QtHost host;
    platform::SetCurrentHost(&host);
    const int result = RUN_ALL_TESTS();
    platform::SetCurrentHost(nullptr);
    return result;
}
