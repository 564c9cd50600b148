#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classification/ClassificationWindowFixture.h"

namespace classification::testing {
namespace {

using platform::Black;

// Narrow absorption lines at wavelengths that are both samples of the spectrum (every Angstrom)
// and plot columns of the full 3900-4500 view (every 1.2 Angstroms): column = (w - 3900) / 1.2.
struct NarrowLine {
    int Wavelength;
    int Column;
};
constexpr NarrowLine Lines[] = {{3906, 5}, {4020, 100}, {4200, 250}, {4494, 495}};
constexpr double Continuum = 0.5;
// Not at a tenth, where the intensity ticks are.
constexpr double LineDepth = 0.15;

class WavelengthAxisTest : public ClassificationWindowTest {
protected:
    void WriteLines(const std::string& file, const std::string& name) {
        WriteSpectrum(file, name, 3900, 4500, [](int w) {
            for (const NarrowLine& l : Lines) {
                if (l.Wavelength == w) return LineDepth;
            }
            return Continuum;
        });
    }

    // The columns x of row y with the colour, between the frame's edges.
    std::vector<int> ColumnsOf(int y, Color colour) const {
        std::vector<int> columns;
        for (int x = 31; x < 530; ++x) {
            if (Pixel(x, y) == colour) columns.push_back(x);
        }
        return columns;
    }

    static std::vector<int> LineColumns() {
        std::vector<int> xs;
        for (const NarrowLine& l : Lines) xs.push_back(30 + l.Column);
        return xs;
    }
};

TEST_F(WavelengthAxisTest, NarrowLinesLandOnTheirColumnsInTraceAndPhoto) {
    Open();
    WriteLines("L.SPC", "Lines");
    window->LoadUnknown("L.SPC", "From List");
    host.ProcessPending();
    // The trace reaches the line's depth, 260 - 15, in the line's column and nowhere else.
    EXPECT_EQ(ColumnsOf(MiddleBaseline - 15, Black), LineColumns());
    EXPECT_TRUE(ColumnsOf(MiddleBaseline - 14, Black).empty()) << "nothing drawn below the lines";

    host.Command(*window, CmPhoto);
    // The photo strip is darkest in the lines' columns: gray round(sqrt(0.15) x 0.9 x 255) = 89.
    const Color dark = window->GrayPalette.Shown(PhotoGrayLevel(LineDepth));
    EXPECT_EQ(ColumnsOf(200, dark), LineColumns());
    EXPECT_EQ(ColumnsOf(161, dark), LineColumns()) << "every row of the strip";
}

TEST_F(WavelengthAxisTest, NarrowLinesLandOnTheirColumnsInTheDifference) {
    WriteLines("S1.SPC", "");
    WriteFlat("S2.SPC", "", Continuum);
    WriteText("TEST.ATL", "'Lines' 0 'S1.SPC'\r\n'Flat' 0 'S2.SPC'\r\n");
    WriteText("Atlas2.lst", "'Test Standards' 'TEST.ATL'\r\n");
    Open();
    ChooseAtlas();
    LoadFlatUnknown(Continuum);
    host.Click(*window, BnDifference);
    // Standard minus unknown is -0.35 at the lines: 335 + 35 in red, in their columns only.
    EXPECT_EQ(ColumnsOf(335 + 35, Red), LineColumns());
    EXPECT_TRUE(ColumnsOf(335 + 36, Red).empty());
    // The standard's own trace in the top band, at the same columns.
    EXPECT_EQ(ColumnsOf(TopBaseline - 15, Black), LineColumns());
}

TEST_F(WavelengthAxisTest, TicksComeEveryTenAngstromsWithALongOneEveryHundred) {
    Open();
    for (int baseline : {TopBaseline, MiddleBaseline, BottomBaseline}) {
        SCOPED_TRACE(baseline);
        // Short ticks are 5 pixels high, long ones 10: so 3 pixels up every tick shows, 8 up only the long.
        const std::vector<int> all = ColumnsOf(baseline - 3, Black);
        const std::vector<int> longTicks = ColumnsOf(baseline - 8, Black);
        // The last tick at 4500 lies on the frame's right edge, x = 530.
        EXPECT_EQ(longTicks, (std::vector<int>{113, 197, 280, 363, 447}));
        ASSERT_EQ(all.size(), 59u) << "60 ticks of 10 Angstroms, the last on the frame";
        EXPECT_EQ(std::vector<int>(all.begin(), all.begin() + 11),
                  (std::vector<int>{38, 47, 55, 63, 72, 80, 88, 97, 105, 113, 122}));
        for (std::size_t i = 1; i < all.size(); ++i) {
            const int gap = all[i] - all[i - 1];
            EXPECT_TRUE(gap == 8 || gap == 9) << "between " << all[i - 1] << " and " << all[i];
        }
        EXPECT_EQ(Pixel(530, baseline - 8), Black);
    }
}

}  // namespace
}  // namespace classification::testing
