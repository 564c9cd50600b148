#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "classification/AtlasFileLine.h"
#include "classification/EquivalentWidth.h"
#include "foundation/Clock.h"
#include "foundation/MathHelpers.h"
#include "foundation/RandomGenerator.h"
#include "spectrometer/SimulatedReading.h"
#include "spectrometer/Spectrum.h"
#include "spectrometer/SpectrumWriter.h"
#include "support/FixedClock.h"
#include "support/TemporaryDirectory.h"

namespace classification {
namespace {

// How honest the "+/-" of an equivalent width is: readings of a bundled library star are taken
// again and again with the spectrometer's own photon model, saved and read back as a student's
// readings are, and the same line is measured on each with marks where a careful student sets
// them. The spread of the widths is the real uncertainty; the figure shown should tell it.

// The spread of 30 readings is itself uncertain by some 13 %, enough for one set of seeds to put a
// sound estimate past the 1.3 of the test (G2 V Ca II K at 400 steps: 1.33 on 30 readings, 0.93
// and 0.81 on the next two sets); 90 take that to 7 %.
constexpr int Readings = 90;
// The spectrometer's defaults, as orve-data simulate takes them: a 9th magnitude star with the
// 0.4 m telescope, 50 photons a step.
constexpr long double Magnitude = 9.0L;
constexpr long double BaseMagnitude = 9.0L;
constexpr long double SkyMagnitude = 19.0L;
constexpr std::int16_t Photons = 50;
constexpr long double RangeStart = 3900.0L;
constexpr long double RangeEnd = 4500.0L;
// A student sets each mark at the pixel of the level the noisy continuum shows there: the mean
// of the samples within this many Angstroms, rounded to the 0.01 of a pixel.
constexpr int MarkHalfWidth = 0;

struct Line {
    const char* Star;   // the library spectrum read
    const char* Atlas;  // the atlas in use beside it
    const char* Name;
    int Left;           // the marks, Angstroms
    int Right;
    long double Centre;
};

const Line HGamma{"A0V.SPC", "MAINSEQ.ATL", "A0 V H gamma", 4308, 4374, 4340.47L};
const Line CaIIK{"G2V.SPC", "MAINSEQ.ATL", "G2 V Ca II K", 3922, 3946, 3933.66L};
const Line CaI{"K0III.SPC", "GIANTS.ATL", "K0 III Ca I 4227", 4221, 4233, 4226.73L};

struct Row {
    const Line* Of;
    int Steps;
};
const std::vector<Row> Rows = {{&HGamma, 25}, {&HGamma, 100}, {&CaIIK, 100}, {&CaIIK, 400}, {&CaI, 100}};
// The rows of the same line with four times the steps.
const std::vector<std::pair<int, int>> Quadrupled = {{0, 1}, {2, 3}};

struct Figures {
    long double Scatter = 0.0L;       // standard deviation of the widths
    long double MedianShown = 0.0L;   // median of the "+/-"
    int Shown = 0;                    // readings that showed one
};

std::string Bundled(const std::string& name) { return std::string(ORVE_BUNDLED_DATA) + "/" + name; }

std::vector<std::unique_ptr<spectrometer::Spectrum>> LoadAtlas(const std::string& atlas) {
    std::vector<std::unique_ptr<spectrometer::Spectrum>> standards;
    std::ifstream in(Bundled(atlas));
    for (std::string line; std::getline(in, line);) {
        auto s = std::make_unique<spectrometer::Spectrum>(
            spectrometer::LoadSpectrum(Bundled(ParseAtlasFileLine(line).FileName)));
        if (s->Loaded) standards.push_back(std::move(s));
    }
    return standards;
}

long double MarkHeight(const spectrometer::Spectrum& s, int wavelength) {
    long double sum = 0.0L;
    int n = 0;
    for (int w = wavelength - MarkHalfWidth; w <= wavelength + MarkHalfWidth; ++w) {
        bool ok = false;
        sum += s.Value(w, ok);
        n += ok ? 1 : 0;
    }
    return std::nearbyint(100.0L * sum / n) / 100.0L;
}

Figures Measure(const Row& row, const std::filesystem::path& directory) {
    const auto atlas = LoadAtlas(row.Of->Atlas);
    std::vector<const spectrometer::Spectrum*> standards;
    for (const auto& s : atlas) standards.push_back(s.get());
    const spectrometer::Spectrum library = spectrometer::LoadSpectrum(Bundled(row.Of->Star));
    EXPECT_TRUE(library.Loaded) << row.Of->Star;
    EXPECT_EQ(standards.size(), 20u) << row.Of->Atlas;

    const test_support::FixedClock clock(foundation::ClockReading{});
    std::vector<long double> widths;
    std::vector<long double> shown;
    for (int i = 1; i <= Readings; ++i) {
        foundation::RandomGenerator rng;
        spectrometer::PhotonReading reading;
        const spectrometer::ReadingRequest request{{BaseMagnitude, SkyMagnitude, RangeStart, RangeEnd}, "Reading",
                                                   Magnitude, Photons, row.Steps, static_cast<std::uint32_t>(i)};
        spectrometer::TakeReading(reading, request, library, rng, clock);
        const std::string path = (directory / "READING.CSP").string();
        spectrometer::WriteSpectrumFile(path, reading.StarName, reading.StarMagnitude, RangeStart, reading.Dispersion,
                                        spectrometer::NormalisedCounts(reading.Channels, spectrometer::ChannelCount));
        const spectrometer::Spectrum saved = spectrometer::LoadSpectrum(path);
        EXPECT_TRUE(saved.Loaded);

        const ContinuumMarks marks{static_cast<long double>(row.Of->Left), MarkHeight(saved, row.Of->Left),
                                   static_cast<long double>(row.Of->Right), MarkHeight(saved, row.Of->Right)};
        const WidthMeasurement m =
            MeasureWidth(saved, "Reading", marks, row.Of->Centre, EstimateReadingNoise(saved, standards));
        widths.push_back(m.Result.Width);
        if (m.Result.Uncertainty) shown.push_back(*m.Result.Uncertainty);
    }
    Figures f;
    long double mean = 0.0L;
    for (long double w : widths) mean += w / widths.size();
    long double squares = 0.0L;
    for (long double w : widths) squares += (w - mean) * (w - mean);
    f.Scatter = std::sqrt(squares / (widths.size() - 1));
    f.MedianShown = foundation::Median(shown);
    f.Shown = static_cast<int>(shown.size());
    return f;
}

TEST(WidthUncertaintyTable, TheFigureShownTellsTheRealScatterOfTheWidth) {
    test_support::TemporaryDirectory directory;
    std::ostringstream table;
    table << std::fixed << std::setprecision(3) << "line              steps  scatter  median +/-  ratio\n";
    std::vector<Figures> figures;
    for (const Row& row : Rows) {
        const Figures f = Measure(row, directory.Path());
        figures.push_back(f);
        table << std::left << std::setw(18) << row.Of->Name << std::right << std::setw(5) << row.Steps
              << std::setw(9) << static_cast<double>(f.Scatter) << std::setw(12) << static_cast<double>(f.MedianShown)
              << std::setw(7) << static_cast<double>(f.MedianShown / f.Scatter) << "\n";
        for (const auto& [shorter, longer] : Quadrupled) {
            if (longer + 1 != static_cast<int>(figures.size())) continue;
            table << "    four times the steps: the median +/- at "
                  << static_cast<double>(f.MedianShown / figures[static_cast<std::size_t>(shorter)].MedianShown)
                  << " of the shorter reading's\n";
        }
    }
    std::cout << table.str();
    ASSERT_EQ(figures.size(), Rows.size());
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        SCOPED_TRACE(std::string(Rows[i].Of->Name) + " at " + std::to_string(Rows[i].Steps) + " steps");
        const Figures& f = figures[i];
        EXPECT_EQ(f.Shown, Readings) << "every reading shows a +/-";
        EXPECT_GT(f.MedianShown / f.Scatter, 1 / 1.3L) << table.str();
        EXPECT_LT(f.MedianShown / f.Scatter, 1.3L) << table.str();
    }
    // Four times the steps, four times the photons: half the noise.
    for (const auto& [shorter, longer] : Quadrupled) {
        const long double ratio = figures[static_cast<std::size_t>(longer)].MedianShown /
                                  figures[static_cast<std::size_t>(shorter)].MedianShown;
        EXPECT_GT(ratio, 0.4L) << Rows[shorter].Of->Name;
        EXPECT_LT(ratio, 0.6L) << Rows[shorter].Of->Name;
    }
}

}  // namespace
}  // namespace classification
