#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "classification/ClassificationWindowFixture.h"
#include "classification/EquivalentWidth.h"
#include "resources/MeasureResources.h"

namespace classification::testing {
namespace {

using platform::MouseButton;
using Action = ScriptedHost::MouseAction;
using namespace resources::width;

// Every field of the result dialog, read as the student sees it.
struct DialogTexts {
    std::string Name, Line, LineIntensity, Left, LeftIntensity, Right, RightIntensity, Width, Uncertainty;
};

class EquivalentWidthTest : public ClassificationWindowTest {
protected:
    // Band baselines and a point `height` pixels above one.
    static Point At(int column, int baseline, int height) { return Point{30 + column, baseline - height}; }

    void ChooseLine(int column, int baseline = MiddleBaseline) {
        host.Mouse(*window, Action::DoubleClick, MouseButton::Left, At(column, baseline, 50));
    }
    // A right double click as the window system delivers it: down, up, double click, up.
    void Mark(int column, int height, int baseline = MiddleBaseline) {
        const Point p = At(column, baseline, height);
        host.Mouse(*window, Action::Down, MouseButton::Right, p);
        host.Mouse(*window, Action::Up, MouseButton::Right, p);
        host.Mouse(*window, Action::DoubleClick, MouseButton::Right, p);
        host.Mouse(*window, Action::Up, MouseButton::Right, p);
    }

    DialogTexts Measure() {
        DialogTexts texts;
        host.ScriptDialog("EQ_WDTH", [&texts](DialogDriver& d) {
            texts = {d.Text(IdName),           d.Text(IdLineWavelength),  d.Text(IdLineIntensity),
                     d.Text(IdLeftWavelength), d.Text(IdLeftIntensity),   d.Text(IdRightWavelength),
                     d.Text(IdRightIntensity), d.Text(IdWidth),           d.Text(IdUncertainty)};
            d.Press(platform::IdOk);
        });
        host.Command(*window, CmEquivalentWidth);
        EXPECT_TRUE(host.AllScriptsUsed()) << host.UnusedScripts();
        return texts;
    }

    std::string Refusal(const std::string& caption) {
        host.AnswerMessage(caption, platform::IdOk);
        const int beeps = host.BeepCount();
        host.Command(*window, CmEquivalentWidth);
        EXPECT_EQ(host.BeepCount(), beeps + 1);
        EXPECT_TRUE(host.AllScriptsUsed()) << host.UnusedScripts();
        return host.Messages().empty() ? "" : host.Messages().back().Text;
    }
};

TEST_F(EquivalentWidthTest, HalfTheContinuumOverTheIntervalGivesHalfItsWidth) {
    Open();
    LoadFlatUnknown(0.5);
    ChooseLine(150);     // 4080
    Mark(100, 100);      // 4020, intensity 1.0
    Mark(200, 100);      // 4140
    const DialogTexts t = Measure();
    EXPECT_EQ(t.Name, "Unknown");
    EXPECT_EQ(t.Line, "4080.000");
    EXPECT_EQ(t.LineIntensity, "  0.5000");
    EXPECT_EQ(t.Left, "4020.00");
    EXPECT_EQ(t.LeftIntensity, "  1.0000");
    EXPECT_EQ(t.Right, "4140.00");
    EXPECT_EQ(t.RightIntensity, "  1.0000");
    EXPECT_EQ(t.Width, "  60.0000");
    EXPECT_EQ(t.Uncertainty, "") << "a spectrum without noise has no uncertainty";
    // A measurement changes nothing and can be repeated.
    EXPECT_EQ(Measure().Width, "  60.0000");
}

TEST_F(EquivalentWidthTest, ASlopingContinuumIsTheLineThroughTheMarks) {
    Open();
    LoadFlatUnknown(0.5);
    ChooseLine(150);
    Mark(100, 50);   // 4020 at 0.5
    Mark(200, 100);  // 4140 at 1.0
    // 1 - 0.5 / C over C = 0.5 .. 1.0: 120 - 0.5 x 120 x ln(2) / 0.5.
    const long double expected = 120.0L - 120.0L * std::log(2.0L);
    EXPECT_EQ(Measure().Width, foundation::RealToText(expected, 9, 4));
}

TEST_F(EquivalentWidthTest, ASpectrumOnTheContinuumRunsEveryRefinementAndTellsIt) {
    Open();
    LoadFlatUnknown(0.5);
    ChooseLine(150);
    Mark(100, 50);
    Mark(200, 50);
    host.AnswerMessage("Non-Convergence", platform::IdOk);
    const int beeps = host.BeepCount();
    const DialogTexts t = Measure();
    EXPECT_EQ(host.BeepCount(), beeps + 1);
    ASSERT_FALSE(host.Messages().empty());
    EXPECT_EQ(host.Messages().back().Text, "Equivalent Width Integration Did Not Converge.\r\n\r\nMax Error =  0.0E+0000");
    EXPECT_EQ(host.Messages().back().Style, platform::MbIconInformation);
    EXPECT_EQ(t.Width, "   0.0000") << "the dialog follows all the same";
}

TEST_F(EquivalentWidthTest, TheIntegratorRunsTwentyRefinementsAtItsTolerance) {
    spectrometer::Spectrum flat;
    flat.Init(3900.0L, 4500.0L, 600);
    std::fill(flat.Values.begin(), flat.Values.end(), 0.5L);
    WidthIntegrand integrand(flat, ContinuumMarks{4000.0L, 0.5L, 4100.0L, 0.5L});
    EXPECT_EQ(integrand.MaxIterations, 20);
    EXPECT_EQ(integrand.Tolerance, 0.0001L);
    integrand.Integrate(4000.0L, 4100.0L);
    EXPECT_FALSE(integrand.Converged);
    EXPECT_EQ(integrand.Points, 1u << 19) << "every step ran";
    // Outside the spectrum and under a continuum at 0 nothing is added.
    EXPECT_EQ(integrand.F(5000.0L), 0.0L);
    WidthIntegrand toZero(flat, ContinuumMarks{4000.0L, 0.0L, 4100.0L, 0.5L});
    EXPECT_EQ(toZero.F(4000.0L), 0.0L);
    EXPECT_EQ(toZero.F(4050.0L), -1.0L) << "0.5 / 0.25 gives 1 - 2";
}

TEST_F(EquivalentWidthTest, MeasuringIsRefusedWithoutALineOrBothMarks) {
    Open();
    LoadFlatUnknown(0.5);
    const std::string notMarked = "You Have Not Marked a Spectral Line for Equivalent Width Measurement!\r\n\r\n"
                                  "For Help, Select \"Help\"...\"Measure Equivalent Widths\"";
    EXPECT_EQ(Refusal("Line Not Marked!"), notMarked) << "no line";
    // Before a line is chosen a right double click sets nothing.
    Mark(100, 100);
    EXPECT_FALSE(window->LineMarked);
    EXPECT_EQ(window->LeftMarkX, 0);
    EXPECT_EQ(window->RightMarkX, 0);
    ChooseLine(150);
    Mark(100, 100);
    EXPECT_EQ(Refusal("Line Not Marked!"), notMarked) << "no right mark";
    ChooseLine(150);
    Mark(150, 100);
    EXPECT_EQ(window->RightMarkX, 150) << "a mark on the line's own column is the right one";
    EXPECT_EQ(Refusal("Line Not Marked!"), notMarked) << "no left mark";
    EXPECT_EQ(host.Messages().back().Style, platform::MbIconExclamation);
    Mark(100, 0);
    EXPECT_EQ(window->LeftMarkX, 100);
    EXPECT_EQ(Refusal("Line Not Marked!"), notMarked) << "a mark on the baseline is no continuum";
    Mark(100, 1);
    host.ScriptDialog("EQ_WDTH", [](DialogDriver& d) { d.Press(platform::IdOk); });
    host.Command(*window, CmEquivalentWidth);
    EXPECT_TRUE(host.AllScriptsUsed()) << "measured once the mark is above it";
}

TEST_F(EquivalentWidthTest, MarksInABandWithoutASpectrumAreRefused) {
    Open();
    ChooseLine(150);
    Mark(100, 100);
    Mark(200, 100);
    EXPECT_EQ(Refusal("Equivalent Width Error"), "Cannot Calculate Equivalent Width.\r\n\r\nNo Spectrum In Box!");
    ChooseLine(150, TopBaseline);
    Mark(100, 100, TopBaseline);
    Mark(200, 100, TopBaseline);
    EXPECT_EQ(Refusal("Equivalent Width Error"), "Cannot Calculate Equivalent Width.\r\n\r\nNo Spectrum In Box!")
        << "no atlas";
}

TEST_F(EquivalentWidthTest, OnlyTheTraceDisplayMeasures) {
    Open();
    LoadFlatUnknown(0.5);
    ChooseLine(150);
    Mark(100, 100);
    Mark(200, 100);
    host.Command(*window, CmPhoto);
    EXPECT_FALSE(window->GetMenu()->IsCommandAvailable(CmEquivalentWidth));
    EXPECT_FALSE(window->LineMarked) << "the marks went with the trace";
    ChooseLine(150);
    Mark(100, 100);
    EXPECT_EQ(window->LeftMarkX, 0) << "no marks on a photo";
    host.Command(*window, CmCombined);
    EXPECT_FALSE(window->GetMenu()->IsCommandAvailable(CmEquivalentWidth));
    host.Command(*window, CmTrace);
    EXPECT_TRUE(window->GetMenu()->IsCommandAvailable(CmEquivalentWidth));
}

TEST_F(EquivalentWidthTest, TheTopBandMeasuresTheStandardShownThere) {
    WriteAtlas();
    Open();
    ChooseAtlas();
    // The difference display needs an unknown to subtract.
    LoadFlatUnknown(0.5);
    host.Click(*window, BnDown);
    host.Click(*window, BnDown);
    ASSERT_EQ(window->AtlasWindow->Current, 3);
    struct Case {
        bool difference;
        int baseline;
        const char* name;
        const char* width;
    };
    // Flat at 0.3, 0.6 and 0.9 under a continuum at 1.0 over 120 Angstroms.
    const std::vector<Case> cases = {
        {false, TopBaseline, "Second", "  48.0000"},
        {false, BottomBaseline, "Third", "  12.0000"},
        {true, TopBaseline, "Third", "  12.0000"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.difference ? " with the difference" : ""));
        if (window->DifferenceOn != c.difference) host.Click(*window, BnDifference);
        ChooseLine(150, c.baseline);
        Mark(100, 100, c.baseline);
        Mark(200, 100, c.baseline);
        const DialogTexts t = Measure();
        EXPECT_EQ(t.Name, c.name);
        EXPECT_EQ(t.Width, c.width);
        EXPECT_EQ(t.Uncertainty, "") << "a standard of the atlas is a library spectrum";
    }
}

TEST_F(EquivalentWidthTest, TheDifferenceCurveCannotBeMarked) {
    WriteAtlas();
    Open();
    ChooseAtlas();
    LoadFlatUnknown(0.5);
    ChooseLine(150, BottomBaseline);
    Mark(100, 100, BottomBaseline);
    EXPECT_EQ(window->MarkedBand, BottomBaseline);
    host.Click(*window, BnDifference);
    EXPECT_FALSE(window->LineMarked) << "switching the difference on drops marks of the bottom band";
    ChooseLine(150, BottomBaseline);
    Mark(100, 100, BottomBaseline);
    EXPECT_FALSE(window->LineMarked);
    EXPECT_EQ(host.Cursor(), platform::CursorKind::Arrow) << "no crosshair over the difference";
    for (int baseline : {TopBaseline, MiddleBaseline}) {
        ChooseLine(150, baseline);
        Mark(100, 100, baseline);
        EXPECT_EQ(window->MarkedBand, baseline);
        EXPECT_EQ(window->LeftMarkX, 100);
    }
}

TEST_F(EquivalentWidthTest, TheRightButtonCarriesTheCrosshairAndReleasedElsewhereDropsTheMarks) {
    Open();
    LoadFlatUnknown(0.5);
    ChooseLine(150);
    Mark(100, 100);
    host.Mouse(*window, Action::Down, MouseButton::Right, At(120, MiddleBaseline, 80));
    EXPECT_EQ(host.Cursor(), platform::CursorKind::Crosshair);
    EXPECT_TRUE(window->RightDragging);
    host.Mouse(*window, Action::Up, MouseButton::Right, Point{600, 420});
    EXPECT_EQ(host.Cursor(), platform::CursorKind::Arrow) << "released outside the plots";
    EXPECT_FALSE(window->RightDragging);
    EXPECT_TRUE(window->LineMarked) << "outside the plots is no other band";
    host.Mouse(*window, Action::Down, MouseButton::Right, At(120, MiddleBaseline, 80));
    host.Mouse(*window, Action::Up, MouseButton::Right, At(120, TopBaseline, 80));
    EXPECT_FALSE(window->LineMarked);
    EXPECT_EQ(window->LeftMarkX, 0);
    EXPECT_FALSE(window->RightDragging);
}

TEST_F(EquivalentWidthTest, MarksAreDrawnInBlueWithTheContinuumBetweenThem) {
    Open();
    LoadFlatUnknown(0.5);
    ChooseLine(150);
    Mark(100, 80);
    // One mark: its line from the baseline and a level tick 20 pixels wide.
    const std::vector<int> rows = RowsOf(130, 150, 261, Blue);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), 180);
    EXPECT_EQ(rows.back(), 260);
    EXPECT_EQ(rows.size(), 81u);
    EXPECT_EQ(RowsOf(121, 150, 261, Blue), std::vector<int>{180});
    EXPECT_EQ(RowsOf(139, 150, 261, Blue), std::vector<int>{180});
    Mark(200, 80);
    EXPECT_TRUE(RowsOf(121, 150, 261, Blue).empty()) << "the tick goes once both are set";
    EXPECT_EQ(RowsOf(30 + 175, 150, 261, Blue), std::vector<int>{180}) << "the continuum";
}

TEST_F(EquivalentWidthTest, MarksFollowTheViewWhileTheLineStaysInIt) {
    Open();
    LoadFlatUnknown(0.5);
    ChooseLine(150);  // 4080
    Mark(140, 100);   // 4068
    Mark(160, 100);   // 4092
    host.Click(*window, BnIn);  // about 4080: 3930 .. 4230
    ASSERT_EQ(window->ViewStart, 3930.0L);
    EXPECT_TRUE(window->LineMarked);
    EXPECT_EQ(window->LeftMarkX, 230);
    EXPECT_EQ(window->RightMarkX, 270);
    EXPECT_EQ(Measure().Width, "  12.0000");
    host.Click(*window, BnPanRight);  // 3990 .. 4290
    EXPECT_TRUE(window->LineMarked);
    EXPECT_EQ(window->LeftMarkX, 130);
    // Loading another unknown keeps them.
    LoadFlatUnknown(0.25, "Other");
    EXPECT_TRUE(window->LineMarked);
    EXPECT_EQ(Measure().Width, "  18.0000");
    // Panned away until the line leaves the view.
    for (int i = 0; i < 3; ++i) host.Click(*window, BnPanRight);
    EXPECT_FALSE(window->LineMarked);
    EXPECT_EQ(window->LeftMarkX, 0);

    ChooseLine(250);
    Mark(240, 100);
    Mark(260, 100);
    host.Click(*window, BnReset);
    EXPECT_FALSE(window->LineMarked);
}

// A spectrum of samples every Angstrom from 4000 to 4020 at `level`.
spectrometer::Spectrum Flat(long double level) {
    spectrometer::Spectrum s;
    s.Init(4000.0L, 4020.0L, 20);
    for (long double& v : s.Values) v = level;
    return s;
}

TEST(WidthUncertaintyTest, PropagatesTheNoiseOfTheSamplesAndOfTheMarks) {
    // At 0.5 under a continuum of 1.0 from 4005 to 4015: eleven samples weighing 1/2, 1, ..., 1, 1/2,
    // each with the variance 0.5 sigma^2 of photon noise at half the level: 9.5 x 0.5 sigma^2. Each
    // mark moves the width by 0.5 x 5 Angstroms per unit of intensity, with the variance sigma^2 and
    // the pixel's 0.01^2 / 12: in all 17.25 sigma^2 + 12.5 x 0.01^2 / 12.
    const spectrometer::Spectrum half = Flat(0.5L);
    const ContinuumMarks marks{4005.0L, 1.0L, 4015.0L, 1.0L};
    struct Case {
        long double Sigma;
        double Expected;
    };
    const std::vector<Case> cases = {
        {0.01L, std::sqrt(17.25 * 1e-4 + 12.5 * 1e-4 / 12)},
        {0.04L, std::sqrt(17.25 * 16e-4 + 12.5 * 1e-4 / 12)},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE("sigma " + std::to_string(static_cast<double>(c.Sigma)));
        const auto u = WidthUncertainty(half, marks, ReadingNoise{c.Sigma, 1.0L});
        ASSERT_TRUE(u);
        EXPECT_NEAR(static_cast<double>(*u), c.Expected, 1e-9);
    }
    // Marks between samples weigh the samples by the part of their reach inside: 4005.5 to 4014.5
    // leaves the end samples 4005 and 4015 an eighth each, 4006 and 4014 seven eighths.
    const auto between = WidthUncertainty(half, ContinuumMarks{4005.5L, 1.0L, 4014.5L, 1.0L}, ReadingNoise{0.01L, 1.0L});
    ASSERT_TRUE(between);
    const double weights = 2 * (1.0 / 64 + 49.0 / 64) + 7;
    EXPECT_NEAR(static_cast<double>(*between), std::sqrt(weights * 0.5e-4 + 2 * 0.25 * 4.5 * 4.5 * (1e-4 + 1e-4 / 12)),
                1e-9);

    EXPECT_FALSE(WidthUncertainty(half, marks, ReadingNoise{0.0L, 1.0L})) << "no noise";
    EXPECT_FALSE(WidthUncertainty(half, marks, ReadingNoise{0.0009L, 1.0L})) << "S/N above 1000 counts as noiseless";
    EXPECT_TRUE(WidthUncertainty(half, marks, ReadingNoise{0.0011L, 1.0L}));
    EXPECT_FALSE(WidthUncertainty(half, ContinuumMarks{4005.0L, 0.0L, 4015.0L, 1.0L}, ReadingNoise{0.01L, 1.0L}))
        << "a mark on the baseline";
    EXPECT_FALSE(WidthUncertainty(half, ContinuumMarks{4015.0L, 1.0L, 4005.0L, 1.0L}, ReadingNoise{0.01L, 1.0L}));
}

TEST(ReadingNoiseTest, GrowsAsTheRootOfTheSignal) {
    const ReadingNoise noise{0.02L, 0.8L};
    EXPECT_NEAR(static_cast<double>(noise.At(0.8L)), 0.02, 1e-12);
    EXPECT_NEAR(static_cast<double>(noise.At(0.2L)), 0.01, 1e-12);
    EXPECT_EQ(noise.At(-0.1L), 0.0L);
    EXPECT_EQ((ReadingNoise{0.02L, 0.0L}.At(0.5L)), 0.0L);
}

TEST(DerSnrTest, FindsTheNoiseOfAnEvenlySampledSpectrum) {
    std::mt19937 random(42);
    std::normal_distribution<double> noise(0.0, 0.01);
    std::vector<long double> noisy;
    std::vector<long double> ramp;
    for (int i = 0; i < 600; ++i) {
        // A slow rise does not count as noise.
        const long double level = 0.75L + i / 2048.0L;
        noisy.push_back(level + noise(random));
        ramp.push_back(level);
    }
    EXPECT_NEAR(static_cast<double>(DerSnrNoise(noisy)), 0.01, 0.001);
    EXPECT_EQ(DerSnrNoise(ramp), 0.0L);
    EXPECT_EQ(DerSnrNoise({1.0L, 2.0L, 1.0L, 2.0L}), 0.0L) << "too few samples";
}

// A reading's lines do not count as its noise: against the standard it was taken of, only the
// noise added to it is found; the best of several standards is the one used.
TEST(ReadingNoiseTest, IsWhatTheBestFittingStandardLeaves) {
    spectrometer::Spectrum lined;
    lined.Init(3900.0L, 4500.0L, 600);
    spectrometer::Spectrum other = lined;
    for (std::size_t i = 0; i < lined.Values.size(); ++i) {
        // Lines 3 Angstroms wide every 7: DER_SNR alone reads them as noise.
        lined.Values[i] = 0.8L - (i % 7 < 3 ? 0.2L : 0.0L);
        other.Values[i] = 0.8L - (i % 5 < 2 ? 0.2L : 0.0L);
    }
    std::mt19937 random(7);
    std::normal_distribution<double> deviate(0.0, 0.01);
    spectrometer::Spectrum reading = lined;
    for (long double& v : reading.Values) v = 1.2L * v + deviate(random);
    ASSERT_GT(DerSnrNoise(reading.Values), 0.1L) << "the lines pass for noise";

    const auto noise = EstimateReadingNoise(reading, {&other, nullptr, &lined});
    ASSERT_TRUE(noise);
    EXPECT_NEAR(static_cast<double>(noise->Sigma), 0.01, 0.0015);
    EXPECT_NEAR(static_cast<double>(noise->Level), 0.96, 0.02) << "the reading's median";

    const auto none = EstimateReadingNoise(lined, {&lined});
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->Noiseless()) << "a library spectrum against itself";
    spectrometer::Spectrum elsewhere;
    elsewhere.Init(5000.0L, 5100.0L, 100);
    EXPECT_FALSE(EstimateReadingNoise(reading, {&elsewhere})) << "no standard covers the reading";
    EXPECT_FALSE(EstimateReadingNoise(reading, {}));
}

}  // namespace
}  // namespace classification::testing
