#include "classification/ListSelectDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/scripted/ScriptedHost.h"
#include "support/TemporaryDirectory.h"

namespace classification {
namespace {

using platform::scripted::DialogDriver;
using platform::scripted::ScriptedHost;

struct Resource {
    const char* name;
    const char* caption;
};
const std::vector<Resource> Resources = {
    {"ATLAS_SELECT", "Select Spectral Atlas"},
    {"SPECTRA_SELECT", "Select Spectrum to Classify"},
};

class ListSelectFixture : public ::testing::Test {
protected:
    std::unique_ptr<help::QuotedPairList> LoadList(const std::string& text) {
        const auto path = directory.Write("LIST.LST", std::vector<std::uint8_t>(text.begin(), text.end()));
        auto list = help::LoadQuotedPairList(path.string());
        EXPECT_TRUE(list->Loaded);
        return list;
    }

    ScriptedHost host;
    test_support::TemporaryDirectory directory;
};

const char* const ThreeAtlases =
    "'Main Sequence' 'MAINSEQ.ATL'\r\n'Giants' 'GIANTS.ATL'\r\n'Supergiants' 'SUPERGNT.ATL'\r\n";

TEST_F(ListSelectFixture, OkStoresTheChosenEntryAndLeavesTheListAlone) {
    auto list = LoadList(ThreeAtlases);
    ASSERT_FALSE(Resources.empty());
    for (const Resource& r : Resources) {
        SCOPED_TRACE(r.name);
        help::EntryAt(*list, 1);
        std::vector<std::string> shown;
        int selectedAtStart = -2;
        std::string caption;
        host.ScriptDialog(r.name, [&](DialogDriver& d) {
            shown = d.Target().Control(ListSelectBox).Items;
            selectedAtStart = d.Target().ListSelection(ListSelectBox);
            caption = d.Target().Template().Caption;
            d.Select(ListSelectBox, 2);
            d.Press(platform::IdOk);
        });
        int index = 1;
        EXPECT_TRUE(RunListSelect(nullptr, r.name, *list, index));
        EXPECT_EQ(caption, r.caption);
        EXPECT_EQ(shown, (std::vector<std::string>{"Main Sequence", "Giants", "Supergiants"}));
        EXPECT_EQ(selectedAtStart, 1) << "the entry at the given index is selected";
        EXPECT_EQ(index, 2);
        EXPECT_EQ(list->Entries.CurrentIndex(), 1) << "showing the names does not move the list's cursor";
        EXPECT_EQ(list->SelectedIndex, 1) << "the caller takes the entry itself";
    }
}

TEST_F(ListSelectFixture, ADoubleClickActsAsOkAndCancelStoresNothing) {
    struct Case {
        const char* what;
        std::function<void(DialogDriver&)> script;
        bool chosen;
        int index;  // the caller's, from 1
    };
    const std::vector<Case> cases = {
        {"double click",
         [](DialogDriver& d) {
             d.Select(ListSelectBox, 0);
             d.DoubleClick(ListSelectBox);
         },
         true, 0},
        {"cancel",
         [](DialogDriver& d) {
             d.Select(ListSelectBox, 2);
             d.Press(platform::IdCancel);
         },
         false, 1},
    };
    auto list = LoadList(ThreeAtlases);
    ASSERT_FALSE(cases.empty());
    ASSERT_FALSE(Resources.empty());
    for (const Case& c : cases) {
        for (const Resource& r : Resources) {
            SCOPED_TRACE(std::string(c.what) + " in " + r.name);
            host.ScriptDialog(r.name, c.script);
            int index = 1;
            EXPECT_EQ(RunListSelect(nullptr, r.name, *list, index), c.chosen);
            EXPECT_EQ(index, c.index);
        }
    }
}

TEST_F(ListSelectFixture, OkOnAnEmptyListChoosesNothing) {
    auto list = LoadList("");
    host.ScriptDialog("SPECTRA_SELECT", [](DialogDriver& d) { d.Press(platform::IdOk); });
    int index = 0;
    EXPECT_FALSE(RunListSelect(nullptr, "SPECTRA_SELECT", *list, index));
    EXPECT_EQ(index, 0);
}

}  // namespace
}  // namespace classification
