#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Resources.h"

namespace {

using platform::ControlKind;

// The controls a user reaches with the Tab key, in the order of the template.
std::vector<int> FocusOrder(const std::string& dialog) {
    std::vector<int> ids;
    for (const platform::ControlTemplate& c : platform::DialogResource(dialog).Controls) {
        if (c.Kind != ControlKind::Static && c.Kind != ControlKind::GroupBox && c.Kind != ControlKind::Icon) {
            ids.push_back(c.Id);
        }
    }
    return ids;
}

ControlKind KindOf(const std::string& dialog, int id) {
    for (const platform::ControlTemplate& c : platform::DialogResource(dialog).Controls) {
        if (c.Id == id) return c.Kind;
    }
    return ControlKind::Static;
}

struct OrderCase {
    std::string Dialog;
    std::vector<int> Expected;
};

// The instructor fills the dialogs from the keyboard in the order their fields are listed, the
// first edit field first.
TEST(OptionsTemplates, TheTabKeyGoesThroughTheFieldsInTheirOrder) {
    const std::vector<OrderCase> cases = {
        {"STARTUP", {311, 318, 319, 321, 324, 322, 323, 316, 399, 350, 351, 352, 353, 354, 355, 356, 1, 18, 19, 2}},
        {"STARTUP2", {301, 302, 303, 304, 305, 306, 307, 308, 310, 309, 313, 314, 315, 317, 325, 326, 1, 2}},
        {"Scope_Params",
         {101, 102, 107, 108, 201, 202, 203, 205, 206, 204, 207, 208, 301, 302, 303, 305, 306, 304, 307, 308, 1, 2}},
    };
    ASSERT_FALSE(cases.empty());
    for (const OrderCase& c : cases) {
        EXPECT_EQ(FocusOrder(c.Dialog), c.Expected) << c.Dialog;
        EXPECT_EQ(KindOf(c.Dialog, c.Expected.front()), ControlKind::Edit) << c.Dialog << ": the first focused";
    }
}

}  // namespace
