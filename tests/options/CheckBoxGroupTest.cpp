/*
 * Checks that the bits of a number and a run of check boxes are turned into each other, bit 0
 * standing for the first id passed. Setting checks boxes but does not clear them, so a value read
 * back can hold more bits than the one set.
 */
#include "options/CheckBoxGroup.h"

#include <gtest/gtest.h>

#include "platform/Dialog.h"
#include "platform/scripted/ScriptedHost.h"
#include "resources/OptionsDialogIds.h"

namespace options {
namespace {

using namespace resources;

TEST(CheckBoxGroup, BitsCheckTheirBoxesAndLeaveTheOthers) {
    platform::scripted::ScriptedHost host;
    platform::Dialog dialog(nullptr, "STARTUP");
    dialog.SetCheck(IdDifferenceOption, true);  // bit 1, not in the value below

    SetCheckBoxes(dialog, 0b1001001, IdLoginRequired, IdShowMagnitudes);
    EXPECT_TRUE(dialog.IsChecked(IdLoginRequired));
    EXPECT_TRUE(dialog.IsChecked(IdDifferenceOption)) << "a box whose bit is clear is left as it is";
    EXPECT_FALSE(dialog.IsChecked(IdLineTableOption));
    EXPECT_TRUE(dialog.IsChecked(IdSmallHelpFont));
    EXPECT_FALSE(dialog.IsChecked(IdRestrictTelescopeAccess));
    EXPECT_FALSE(dialog.IsChecked(IdRestrictFileAccess));
    EXPECT_TRUE(dialog.IsChecked(IdShowMagnitudes));

    // Bits 0, 3 and 6 come from the value set, 73, and bit 1 from the box checked beforehand,
    // which gives 75.
    EXPECT_EQ(ReadCheckBoxes(dialog, IdLoginRequired, IdShowMagnitudes), 0b1001011);
    EXPECT_EQ(ReadCheckBoxes(dialog, IdDifferenceOption, IdSmallHelpFont), 0b101) << "bit 0 is the first id";
    EXPECT_EQ(ReadCheckBoxes(dialog, IdShowMagnitudes, IdShowMagnitudes), 0b1);
}

}  // namespace
}  // namespace options
