#include <gtest/gtest.h>

#include "classification/ClassificationWindowFixture.h"

namespace classification::testing {
namespace {

using platform::Key;

using KeyboardTest = ClassificationWindowTest;

TEST_F(KeyboardTest, PageKeysStepTheStandardsAndPlusMinusAndArrowsMoveTheView) {
    WriteAtlas();
    Open();
    ChooseAtlas();
    ASSERT_EQ(window->AtlasWindow->Current, 1);
    host.Press(*window, Key::PageDown);
    EXPECT_EQ(window->AtlasWindow->Current, 2);
    host.Press(*window, Key::PageUp);
    EXPECT_EQ(window->AtlasWindow->Current, 1);

    // Unzoomed the pan and zoom-out keys do nothing, as their buttons are grayed.
    const int beeps = host.BeepCount();
    host.Press(*window, Key::Left);
    host.Press(*window, Key::Minus);
    EXPECT_EQ(host.BeepCount(), beeps);
    EXPECT_EQ(window->ZoomFactor, 1);

    host.Press(*window, Key::Plus);
    EXPECT_EQ(window->ZoomFactor, 2);
    EXPECT_EQ(window->ViewStart, 4050.0L);
    host.Press(*window, Key::Right);
    EXPECT_EQ(window->ViewStart, 4110.0L) << "one pan step of 0.2 of 300 Angstroms";
    host.Press(*window, Key::Left);
    EXPECT_EQ(window->ViewStart, 4050.0L);
    for (int i = 0; i < 5; ++i) host.Press(*window, Key::Plus);
    EXPECT_EQ(window->ZoomFactor, 16) << "no further than In goes";
    host.Press(*window, Key::Minus);
    EXPECT_EQ(window->ZoomFactor, 8);
}

}  // namespace
}  // namespace classification::testing
