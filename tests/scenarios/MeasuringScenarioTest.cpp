/*
 * Measures equivalent widths in the classification window through a scripted host and compares
 * them with a separate trapezoid sum over the same spectrum files. The usual path opens the window
 * with an atlas, brings a spectrum into a band, picks a line with a left double click, marks the
 * continuum on both sides with right double clicks and reads the width dialog. Line and marks have
 * to be set before the measuring command, which otherwise answers with a message. Further tests
 * drive the line table from the plot and back, and check when the dialog gives an uncertainty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "classification/SpTblWindow.h"
#include "help/HelpWindow.h"
#include "resources/ClassifyCommandIds.h"
#include "resources/MeasureResources.h"
#include "scenarios/ClassificationScenario.h"

namespace scenarios {
namespace {

using platform::IdOk;
using platform::MouseButton;
using platform::Point;
using platform::scripted::DialogDriver;
using Action = platform::scripted::ScriptedHost::MouseAction;
namespace cls = resources::classify;
namespace wd = resources::width;

// Window rows of zero intensity in two of the bands. Heights are subtracted from them, so a height
// of 50 in the top band is y = 135 - 50 = 85. The tests measure atlas standards in the top band
// and the loaded unknown in the middle one.
constexpr int TopBaseline = 135;
constexpr int MiddleBaseline = 260;

// A spectrum file read here on its own, to check the program's figures against.
struct Samples {
    // The two vectors run in step: entry i of both comes from the same pair in the file.
    std::vector<double> Wavelengths;
    std::vector<double> Values;

    // Reading ends at the first pair that does not parse, normally the end of the file. A file
    // that cannot be opened leaves both vectors empty without an error here; At then reports the
    // missing sample.
    explicit Samples(const fs::path& path) {
        std::ifstream in(path);
        std::string line;
        std::getline(in, line);  // the name
        for (double w = 0, v = 0; in >> w >> v;) {
            Wavelengths.push_back(w);
            Values.push_back(v);
        }
    }
    // Compares exactly, which works because the tests ask for whole Angstroms. A missing
    // wavelength marks the test as failed but lets it run on with 0.0.
    double At(double w) const {
        for (std::size_t i = 0; i < Wavelengths.size(); ++i) {
            if (Wavelengths[i] == w) return Values[i];
        }
        ADD_FAILURE() << "no sample at " << w;
        return 0.0;
    }
    // The equivalent width by the trapezoid rule on the samples from a to b (both samples), under
    // the straight continuum from (a, ca) to (b, cb).
    double Trapezoid(double a, double ca, double b, double cb) const {
        double sum = 0.0;
        double previous = 0.0;
        bool first = true;
        for (std::size_t i = 0; i < Wavelengths.size(); ++i) {
            const double w = Wavelengths[i];
            if (w < a || w > b) continue;
            // Depth of the sample below the continuum as a fraction of it. With ca = 1.0 at 4308
            // and cb = 0.9 at 4374 the continuum at 4341 is 0.95, so a value of 0.38 gives 0.6.
            // The two ends must differ, or the slope divides by zero.
            const double f = 1.0 - Values[i] / (ca + (w - a) * (cb - ca) / (b - a));
            // The first sample in the range has no left neighbour and only opens the first strip.
            // Depths of 0.5 and 0.7 two Angstroms apart add 1.2. Index i - 1 is the previous
            // sample used because the wavelengths rise through the file.
            if (!first) sum += (previous + f) / 2.0 * (w - Wavelengths[i - 1]);
            previous = f;
            first = false;
        }
        return sum;
    }
};

// The dialog's fields stay text because an empty uncertainty is itself a result the tests check.
struct WidthTexts {
    std::string Name;
    std::string Width;
    std::string Uncertainty;
};

class Measuring : public Classification {
protected:
    classification::SpClassificationWindow& OpenWithAtlas() {
        CopyMainSequenceAtlas();
        CopyBundled({"SpecLns.lnl", "HGamma.inf", "CaIIK.inf"});
        auto& window = OpenClassification(StartFreeRun());
        // Queued before the command, since the atlas dialog is answered while the command runs.
        host().ScriptDialog("ATLAS_SELECT", [](DialogDriver& d) {
            d.Select(101, 0);
            d.Press(IdOk);
        });
        host().Command(window, cls::CmAtlas);
        return window;
    }

    // Steps with "Down" until the top band shows the standard.
    void ShowInTopBand(classification::SpClassificationWindow& window, const std::string& name) {
        for (int i = 0; i < 40 && window.AtlasWindow->StandardName(window.AtlasWindow->Current) != name; ++i) {
            host().Click(window, cls::BnDown);
        }
        // A fatal assertion in a helper leaves only the helper; the calling test goes on with
        // whatever standard is shown.
        ASSERT_EQ(window.AtlasWindow->StandardName(window.AtlasWindow->Current), name);
    }

    // Column 0 of the plot lies 30 pixels inside the window and y falls as the height grows:
    // At(367, 260, 50) is the point (397, 210).
    static Point At(int column, int baseline, int height) { return Point{30 + column, baseline - height}; }
    // Column offsets whose wavelengths are whole Angstroms in the full 3900-4500 view.
    static int ColumnOf(int wavelength) { return (wavelength - 3900) * 5 / 6; }

    // Sends a right double click as the full run of events: press, release, double click, release.
    void Mark(classification::SpClassificationWindow& window, int column, int height, int baseline) {
        const Point p = At(column, baseline, height);
        host().Mouse(window, Action::Down, MouseButton::Right, p);
        host().Mouse(window, Action::Up, MouseButton::Right, p);
        host().Mouse(window, Action::DoubleClick, MouseButton::Right, p);
        host().Mouse(window, Action::Up, MouseButton::Right, p);
    }

    WidthTexts Measure(classification::SpClassificationWindow& window) {
        WidthTexts texts;
        // The script writes into a local by reference, so the dialog has to open and close within
        // the command below. The check for unused scripts fails if it did not open.
        host().ScriptDialog("EQ_WDTH", [&texts](DialogDriver& d) {
            texts = {d.Text(wd::IdName), d.Text(wd::IdWidth), d.Text(wd::IdUncertainty)};
            d.Press(IdOk);
        });
        host().Command(window, cls::CmEquivalentWidth);
        EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
        return texts;
    }

    // Marks the continuum of `spectrum` at the two wavelengths in the band and measures; returns the
    // width and checks it against the trapezoid rule on the spectrum's own samples.
    WidthTexts MeasureAndCheck(classification::SpClassificationWindow& window, const Samples& spectrum, int left,
                               int right, int baseline) {
        // A mark can only sit on a whole pixel, at 100 pixels per unit of intensity: 0.987 becomes
        // height 99. The expected width is therefore computed under the rounded continuum, 0.99,
        // and not under the sample itself.
        const int lh = static_cast<int>(std::lround(spectrum.At(left) * 100));
        const int rh = static_cast<int>(std::lround(spectrum.At(right) * 100));
        Mark(window, ColumnOf(left), lh, baseline);
        Mark(window, ColumnOf(right), rh, baseline);
        const WidthTexts t = Measure(window);
        const double expected = spectrum.Trapezoid(left, lh / 100.0, right, rh / 100.0);
        // The tolerance is 2 percent of the expected width, so a width near zero would make the
        // comparison meaningless.
        EXPECT_GT(expected, 0.5) << "a real absorption line";
        EXPECT_NEAR(std::stod(t.Width), expected, 0.02 * expected) << "between " << left << " and " << right;
        return t;
    }
};

TEST_F(Measuring, TheLineTableMarksTheNearestLineAndPutsTheCursorOnItsLine) {
    auto& window = OpenWithAtlas();
    host().Command(window, cls::CmLineTable);
    ASSERT_NE(window.LineTableWindow, nullptr);
    classification::SpTblWindow& table = *window.LineTableWindow;
    EXPECT_GT(table.Count, 60);
    EXPECT_EQ(table.Rows[57].RowText, "4340.47   H gamma (Balmer)");

    // Dragging over H gamma at 4340.4 boxes its row and scrolls it into the middle of the view.
    host().Mouse(window, Action::Down, MouseButton::Left, At(300, MiddleBaseline, 50));
    host().Mouse(window, Action::Move, MouseButton::Left, At(367, MiddleBaseline, 50));
    // CurrentRow counts from 1 while Rows counts from 0, so row 58 is Rows[57]. The top row 53
    // leaves four rows above it in the view.
    EXPECT_EQ(table.CurrentRow, 58);
    EXPECT_EQ(table.MarkerKind, classification::MarkBoxed);
    EXPECT_EQ(table.GetScroller()->YPos, 53);
    host().Mouse(window, Action::Up, MouseButton::Left, At(367, MiddleBaseline, 50));

    // A double click on the Ca II K row puts the cursor line on 3933.66.
    host().Scroll(table, 0, 0);
    // Rows are 20 pixels high, so y = 125 falls in the seventh one. The scroll back to the top is
    // needed first, because the drag left the table at row 53.
    host().Mouse(table, Action::DoubleClick, MouseButton::Left, Point{50, 6 * 20 + 5});
    EXPECT_EQ(table.CurrentRow, 7);
    EXPECT_EQ(window.CursorX, 28) << "(3933.66 - 3900) / 1.2 = 28.05";
    EXPECT_EQ(window.LineX, 28);

    // And a right double click opens what the line list says about it.
    host().Mouse(table, Action::DoubleClick, MouseButton::Right, Point{50, 6 * 20 + 5});
    ASSERT_EQ(table.Children().size(), 1u);
    auto* info = dynamic_cast<help::HelpWindow*>(table.Children()[0].get());
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->IsVisible());
    EXPECT_EQ(info->Title(), "3933.66   Ca II K");
    EXPECT_TRUE(info->Lines->Loaded);
}

TEST_F(Measuring, AnA0StandardsHGammaAndAG2StandardsCaIIKAgreeWithTheTrapezoidRule) {
    auto& window = OpenWithAtlas();
    ShowInTopBand(window, "A0 V");
    const Samples a0(BundledFile("A0V.SPC"));
    // H gamma chosen from the plots, its continuum 30 Angstroms out on each side.
    host().Mouse(window, Action::DoubleClick, MouseButton::Left, At(ColumnOf(4340), TopBaseline, 50));
    // With both wavelengths a multiple of 6 from 3900, the marks fall exactly on samples: columns
    // 340 and 395.
    const WidthTexts h = MeasureAndCheck(window, a0, 4308, 4374, TopBaseline);
    EXPECT_EQ(h.Name, "A0 V");
    EXPECT_EQ(h.Uncertainty, "") << "a library spectrum";

    ShowInTopBand(window, "G2 V");
    const Samples g2(BundledFile("G2V.SPC"));
    host().Mouse(window, Action::DoubleClick, MouseButton::Left, At(ColumnOf(3934), TopBaseline, 50));
    const WidthTexts k = MeasureAndCheck(window, g2, 3920, 3950, TopBaseline);
    EXPECT_EQ(k.Name, "G2 V");
    EXPECT_GT(std::stod(h.Width), 3.0) << "strong Balmer lines in A stars";
}

TEST_F(Measuring, MeasuringIsRefusedWithoutALineOrMarksAndOutsideTheTrace) {
    auto& window = OpenWithAtlas();
    // First neither line nor marks exist; the second attempt has a line but a single mark. Both
    // end in the same message.
    host().AnswerMessage("Line Not Marked!", IdOk);
    host().Command(window, cls::CmEquivalentWidth);
    host().Mouse(window, Action::DoubleClick, MouseButton::Left, At(ColumnOf(4340), TopBaseline, 50));
    Mark(window, ColumnOf(4308), 80, TopBaseline);
    host().AnswerMessage("Line Not Marked!", IdOk);
    host().Command(window, cls::CmEquivalentWidth);
    EXPECT_EQ(MessageCount("Line Not Marked!"), 2);
    host().Command(window, cls::CmPhoto);
    EXPECT_FALSE(window.GetMenu()->IsCommandAvailable(cls::CmEquivalentWidth));
    // In the photo display the menu item is grayed, and the host throws when a test sends a
    // command that the menu does not offer.
    EXPECT_THROW(host().Command(window, cls::CmEquivalentWidth), platform::scripted::ScriptError);
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

TEST_F(Measuring, TheUncertaintyHalvesForAReadingCountedFourTimesAsLong) {
    auto& window = OpenWithAtlas();
    // Runs the data tool in a shell to write a simulated reading into the working folder. The
    // assertion inside leaves only this lambda when the tool fails.
    const auto take = [this](int steps, const std::string& out) {
        const std::string command = std::string("\"") + ORVE_DATA_TOOL + "\" simulate --spectrum \"" +
                                    BundledFile("A0V.SPC").string() + "\" --mag 9 --steps " + std::to_string(steps) +
                                    " --seed 5 --name Vega --out " + out + " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    };
    take(25, "SHORT.CSP");
    take(100, "LONG.CSP");
    std::vector<double> uncertainties;
    for (const char* file : {"SHORT.CSP", "LONG.CSP"}) {
        SCOPED_TRACE(file);
        window.LoadUnknown(file, file);
        host().ProcessPending();
        const Samples reading(fs::current_path() / file);
        host().Mouse(window, Action::DoubleClick, MouseButton::Left, At(ColumnOf(4340), MiddleBaseline, 50));
        const WidthTexts t = MeasureAndCheck(window, reading, 4308, 4374, MiddleBaseline);
        // A search from position 0 makes this a test of the prefix; the number starts after its
        // four characters.
        ASSERT_EQ(t.Uncertainty.rfind("+/- ", 0), 0u) << t.Uncertainty;
        uncertainties.push_back(std::stod(t.Uncertainty.substr(4)));
    }
    ASSERT_EQ(uncertainties.size(), 2u);
    EXPECT_GT(uncertainties[1], 0.0);
    // Counting noise falls with the square root of the counts: 100 steps against 25 is four times
    // as many, so the ratio should be 2.
    EXPECT_NEAR(uncertainties[0] / uncertainties[1], 2.0, 0.3) << uncertainties[0] << " and " << uncertainties[1];
}

// The "+/-" is the noise of a reading judged against the atlas in use: none without an atlas, and
// none for a library spectrum, which has no noise.
TEST_F(Measuring, OnlyAReadingBesideAnAtlasShowsAnUncertainty) {
    CopyMainSequenceAtlas();
    auto& window = OpenClassification(StartFreeRun());
    const std::string command = std::string("\"") + ORVE_DATA_TOOL + "\" simulate --spectrum \"" +
                                BundledFile("A0V.SPC").string() + "\" --mag 9 --steps 25 --seed 3 --out READING.CSP > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // Leaves the atlas alone, so the same reading can be measured before and after one is loaded.
    const auto measureHGamma = [&](const char* file) {
        window.LoadUnknown(file, file);
        host().ProcessPending();
        const Samples spectrum(fs::current_path() / file);
        host().Mouse(window, Action::DoubleClick, MouseButton::Left, At(ColumnOf(4340), MiddleBaseline, 50));
        return MeasureAndCheck(window, spectrum, 4308, 4374, MiddleBaseline).Uncertainty;
    };
    EXPECT_EQ(measureHGamma("READING.CSP"), "") << "no atlas loaded";

    // Confirms the dialog without choosing an entry, taking the selection it opens with.
    host().ScriptDialog("ATLAS_SELECT", [](DialogDriver& d) { d.Press(IdOk); });
    host().Command(window, cls::CmAtlas);
    const std::string reading = measureHGamma("READING.CSP");
    ASSERT_EQ(reading.rfind("+/- ", 0), 0u) << reading;
    // 25 steps of a 9th magnitude A0 V: about 1.1 Angstroms over 30 readings.
    EXPECT_NEAR(std::stod(reading.substr(4)), 1.1, 0.3) << reading;

    EXPECT_EQ(measureHGamma("A0V.SPC"), "") << "the library spectrum itself";
    EXPECT_TRUE(host().AllScriptsUsed()) << host().UnusedScripts();
}

}  // namespace
}  // namespace scenarios
