#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <numeric>
#include <string>
#include <vector>

#include "classification/AtlasStandards.h"
#include "classification/Rebinning.h"
#include "classification/SpectrumImport.h"
#include "options/ExerciseOptions.h"

namespace classification {
namespace {

// The bundled atlases, read once for all tests.
const AtlasStandards& Bundled() {
    static const AtlasStandards standards = LoadAtlasStandards(ORVE_BUNDLED_DATA, "Atlas2.lst");
    return standards;
}

const spectrometer::Spectrum& BundledStandard(const std::string& name) {
    for (const AtlasStandard& s : Bundled().Standards) {
        if (s.Name == name && s.Atlas == "Main Sequence Standards") return s.Spectrum;
    }
    throw std::runtime_error("no standard " + name);
}

// A library spectrum as another program would give it: sampled every `step` A from 3850 to 4550
// at the wavelengths of a star moving at `kmPerS`, with flux in erg/s/cm2/A.
spectrometer::MeasuredSpectrum Observed(const spectrometer::Spectrum& rest, double kmPerS, double step = 0.25) {
    spectrometer::MeasuredSpectrum m;
    const double factor = 1.0 + kmPerS / SpeedOfLightKmPerS;
    for (double w = 3850.0; w <= 4550.0; w += step) {
        bool inside = false;
        const long double at = std::clamp<long double>(w / factor, rest.X0, rest.X1);
        m.Wavelength.push_back(w);
        m.Flux.push_back(3e-14 * static_cast<double>(rest.Value(at, inside)));
    }
    m.ResolutionFwhm = LibraryFwhm;  // as sharp as the library: no smoothing
    return m;
}

double RmsDifference(const spectrometer::Spectrum& a, const spectrometer::Spectrum& b) {
    double squares = 0.0;
    int n = 0;
    for (long double w = std::max(a.X0, b.X0) + 5; w <= std::min(a.X1, b.X1) - 5; w += 1.0L) {
        bool ia = false, ib = false;
        const double d = static_cast<double>(a.Value(w, ia) - b.Value(w, ib));
        squares += d * d;
        ++n;
    }
    return std::sqrt(squares / n);
}

TEST(VacuumToAir, KnownLinesComeToTheirAirWavelengths) {
    // Vacuum and air wavelengths of the NIST Atomic Spectra Database.
    struct Line {
        const char* Name;
        double Vacuum, Air;
    };
    const Line lines[] = {{"Ca II K", 3934.777, 3933.663}, {"H gamma", 4341.692, 4340.471}, {"H beta", 4862.721, 4861.363}};
    for (const Line& l : lines) EXPECT_NEAR(VacuumToAir(l.Vacuum), l.Air, 0.01) << l.Name;
    EXPECT_EQ(VacuumToAir(1500.0), 1500.0) << "ultraviolet wavelengths stay in vacuum";
}

TEST(Rebinning, TheFluxIsKeptOnCoarserAndFinerBins) {
    // Uneven samples of a spectrum with a narrow emission line.
    std::vector<double> x, y;
    for (double w = 4000.0; w < 4100.0; w += 0.137 + 0.05 * std::sin(w)) {
        x.push_back(w);
        y.push_back(1.0 + 5.0 * std::exp(-0.5 * std::pow((w - 4050.0) / 0.3, 2)));
    }
    double trapezoid = 0.0;
    for (std::size_t i = 1; i < x.size(); ++i) trapezoid += 0.5 * (y[i] + y[i - 1]) * (x[i] - x[i - 1]);
    int ran = 0;
    for (const double step : {0.05, 0.5, 1.0, 3.7}) {
        SCOPED_TRACE(step);
        const auto count = static_cast<std::size_t>(std::floor((x.back() - x.front()) / step));
        const BinGrid bins{x.front() + step / 2.0, step, count};
        const std::vector<double> out = RebinConservingFlux(x, y, bins);
        const double sum = std::accumulate(out.begin(), out.end(), 0.0) * step;
        EXPECT_NEAR(sum, trapezoid - ((x.back() - x.front()) - step * static_cast<double>(count)) * 1.0, 1e-6 * trapezoid);
        ++ran;
    }
    EXPECT_EQ(ran, 4);
    // The mean of a straight line over a bin is its value at the bin's centre, wherever the samples fall.
    const std::vector<double> lineX = {0.0, 0.3, 1.7, 2.2, 4.0}, lineY = {1.0, 1.6, 4.4, 5.4, 9.0};  // 1 + 2x
    const std::vector<double> means = RebinConservingFlux(lineX, lineY, BinGrid{0.5, 0.8, 4});
    for (std::size_t i = 0; i < means.size(); ++i) EXPECT_NEAR(means[i], 1.0 + 2.0 * (0.5 + 0.8 * i), 1e-12) << "bin " << i;
    // Beyond the samples there is nothing; half a bin over the edge is the mean of its covered half.
    const std::vector<double> edge = RebinConservingFlux(std::vector<double>{0.0, 1.0}, std::vector<double>{2.0, 2.0},
                                                         BinGrid{0.0, 1.0, 3});
    EXPECT_DOUBLE_EQ(edge[0], 2.0);
    EXPECT_DOUBLE_EQ(edge[1], 2.0);
    EXPECT_TRUE(std::isnan(edge[2]));
}

TEST(Rebinning, SmoothingWidensALineToTheGivenWidth) {
    std::vector<double> line(401, 0.0);
    line[200] = 1.0;
    const std::vector<double> smoothed = SmoothGaussian(line, 10.0);
    double sum = 0.0, second = 0.0;
    for (std::size_t i = 0; i < smoothed.size(); ++i) {
        sum += smoothed[i];
        second += smoothed[i] * std::pow(static_cast<double>(i) - 200.0, 2);
    }
    EXPECT_NEAR(sum, 1.0, 1e-9) << "the flux is kept";
    EXPECT_NEAR(std::sqrt(second / sum) * std::sqrt(8.0 * std::log(2.0)), 10.0, 0.05);
}

TEST(SpectrumImport, TheRadialVelocityOfAShiftedSpectrumIsFoundAndTakenOut) {
    ASSERT_TRUE(Bundled().Usable);
    const std::vector<ReferenceStandard> standards = Bundled().References();
    int ran = 0;
    for (const char* type : {"G2 V", "A0 V", "K5 V"}) {
        const spectrometer::Spectrum& rest = BundledStandard(type);
        for (const double v : {-250.0, -37.0, 0.0, 12.5, 160.0}) {
            SCOPED_TRACE(std::string(type) + " at " + std::to_string(v) + " km/s");
            const ImportedSpectrum imported = ImportSpectrum(Observed(rest, v), "Shifted", ExerciseSampling{}, standards);
            ASSERT_TRUE(imported.Spectrum) << imported.Problem;
            ASSERT_TRUE(imported.Velocity);
            EXPECT_NEAR(imported.Velocity->KmPerS, v, 5.0);
            EXPECT_EQ(imported.Velocity->StandardName, type);
            EXPECT_LT(RmsDifference(*imported.Spectrum, rest), 0.01) << "back at rest, scaled as the library";
            ++ran;
        }
    }
    EXPECT_EQ(ran, 15);
}

TEST(SpectrumImport, TheSpectrumLandsOnTheExerciseSamplesScaledAsTheLibrary) {
    const spectrometer::Spectrum& rest = BundledStandard("F5 V");
    const ImportedSpectrum imported = ImportSpectrum(Observed(rest, 0.0), "Star", ExerciseSampling{}, {});
    ASSERT_TRUE(imported.Spectrum);
    const spectrometer::Spectrum& s = *imported.Spectrum;
    EXPECT_EQ(s.X0, 3900.0L);
    EXPECT_EQ(s.X1, 4500.0L);
    EXPECT_EQ(s.N, 600);
    EXPECT_EQ(*std::max_element(s.Values.begin(), s.Values.end()), 1.0L);
    EXPECT_TRUE(s.Loaded);
    EXPECT_EQ(s.Name, "Star");
    EXPECT_EQ(s.Magnitude, spectrometer::NoMagnitude);
    EXPECT_FALSE(imported.Velocity) << "no standards, no velocity";
    EXPECT_NE(ImportSummary(imported, "\n").find("No radial velocity"), std::string::npos);

    // Seven samples 100 A apart hold no lines to measure by: a peak of the correlation is chance.
    spectrometer::MeasuredSpectrum coarse;
    for (int w = 3900; w <= 4500; w += 100) {
        bool inside = false;
        coarse.Wavelength.push_back(w);
        coarse.Flux.push_back(static_cast<double>(rest.Value(w, inside)));
    }
    const ImportedSpectrum few = ImportSpectrum(coarse, "Coarse", ExerciseSampling{}, Bundled().References());
    ASSERT_TRUE(few.Spectrum) << few.Problem;
    EXPECT_FALSE(few.Velocity) << few.Velocity->KmPerS << " km/s at " << few.Velocity->Correlation;
}

TEST(SpectrumImport, ASharperSpectrumIsSmoothedToTheLibrarysResolution) {
    // A line as wide as the spectrograph makes it: 2 A.
    const double LineSigma = 2.0 / std::sqrt(8.0 * std::log(2.0));
    spectrometer::MeasuredSpectrum sharp;
    for (double w = 3900.0; w <= 4500.0; w += 0.1) {
        sharp.Wavelength.push_back(w);
        sharp.Flux.push_back(1.0 - 0.8 * std::exp(-0.5 * std::pow((w - 4200.0) / LineSigma, 2)));
    }
    sharp.ResolutionFwhm = 2.0;
    const ImportedSpectrum imported = ImportSpectrum(sharp, "Sharp", ExerciseSampling{}, {});
    ASSERT_TRUE(imported.Spectrum);
    EXPECT_TRUE(imported.Smoothed);
    // The line's width: its depth's second moment about 4200 A.
    double depth = 0.0, second = 0.0;
    for (int i = 260; i <= 340; ++i) {
        const double d = 1.0 - static_cast<double>(imported.Spectrum->Values[static_cast<std::size_t>(i)]);
        depth += d;
        second += d * std::pow(i - 300.0, 2);
    }
    const double fwhm = std::sqrt(second / depth) * std::sqrt(8.0 * std::log(2.0));
    EXPECT_NEAR(fwhm, LibraryFwhm, 0.15) << "the line's 2 A widened to the library's 3 A";
    EXPECT_NEAR(depth, 0.8 * LineSigma * std::sqrt(2 * std::numbers::pi), 0.01) << "its equivalent width kept";
}

// What people really have, each giving a spectrum or a plain reason.
TEST(SpectrumImport, HoledAndDisorderedFilesGiveTheSoundResult) {
    const spectrometer::Spectrum& rest = BundledStandard("G2 V");
    const spectrometer::MeasuredSpectrum clean = Observed(rest, 0.0);
    const ImportedSpectrum reference = ImportSpectrum(clean, "Star", ExerciseSampling{}, {});
    ASSERT_TRUE(reference.Spectrum);

    spectrometer::MeasuredSpectrum descending = clean;
    std::reverse(descending.Wavelength.begin(), descending.Wavelength.end());
    std::reverse(descending.Flux.begin(), descending.Flux.end());
    ImportedSpectrum imported = ImportSpectrum(descending, "Star", ExerciseSampling{}, {});
    ASSERT_TRUE(imported.Spectrum);
    EXPECT_EQ(imported.Spectrum->Values, reference.Spectrum->Values) << "descending wavelengths";

    spectrometer::MeasuredSpectrum holed = clean;
    for (std::size_t i = 0; i < holed.Flux.size(); i += 10) holed.Flux[i] = std::nan("");
    for (std::size_t i = 5; i < holed.Flux.size(); i += 10) holed.Flux[i] = 0.0;
    imported = ImportSpectrum(holed, "Star", ExerciseSampling{}, {});
    ASSERT_TRUE(imported.Spectrum);
    EXPECT_EQ(imported.Dropped, (holed.Flux.size() + 9) / 10 + (holed.Flux.size() + 4) / 10);
    EXPECT_LT(RmsDifference(*imported.Spectrum, *reference.Spectrum), 0.005) << "NaN and zero samples left out";

    spectrometer::MeasuredSpectrum gap = clean;
    for (std::size_t i = 0; i < gap.Wavelength.size(); ++i) {
        if (gap.Wavelength[i] > 4100.0 && gap.Wavelength[i] < 4120.0) gap.Flux[i] = std::nan("");
    }
    imported = ImportSpectrum(gap, "Star", ExerciseSampling{}, {});
    ASSERT_TRUE(imported.Spectrum);
    EXPECT_NEAR(imported.LargestGap, 20.0, 0.5);
    bool inside = false;
    const long double bridged = imported.Spectrum->Value(4110.0L, inside);
    const long double left = imported.Spectrum->Value(4100.0L, inside), right = imported.Spectrum->Value(4120.0L, inside);
    EXPECT_NEAR(static_cast<double>(bridged), static_cast<double>((left + right) / 2), 0.01) << "a straight line over the gap";
    EXPECT_NE(ImportSummary(imported, "\n").find("gap of up to 20"), std::string::npos);

    spectrometer::MeasuredSpectrum million;
    for (int i = 0; i < 1'000'000; ++i) {
        million.Wavelength.push_back(3000.0 + 0.002 * i);
        million.Flux.push_back(1.0 + 0.1 * std::sin(0.001 * i));
    }
    imported = ImportSpectrum(million, "Dense", ExerciseSampling{}, Bundled().References());
    ASSERT_TRUE(imported.Spectrum) << imported.Problem;
    EXPECT_EQ(imported.Spectrum->N, 600);
}

TEST(SpectrumImport, UnusableSpectraAreRefusedWithTheirReason) {
    spectrometer::MeasuredSpectrum red;
    red.Wavelength = {5000.0, 6000.0, 7000.0};
    red.Flux = {1.0, 1.0, 1.0};
    EXPECT_EQ(ImportSpectrum(red, "Red", ExerciseSampling{}, {}).Problem,
              "it covers 5000.0 to 7000.0 A (in air), which does not meet the exercise's 3900 to 4500 A");

    spectrometer::MeasuredSpectrum empty;
    empty.Wavelength = {4000.0, 4001.0, 4002.0};
    empty.Flux = {std::nan(""), 0.0, 1.0};
    EXPECT_EQ(ImportSpectrum(empty, "Empty", ExerciseSampling{}, {}).Problem,
              "it holds 1 sample with a wavelength and a flux (NaN and 0 count as none); a spectrum needs two");

    spectrometer::MeasuredSpectrum dark;
    dark.Wavelength = {3900.0, 4500.0};
    dark.Flux = {-1.0, -2.0};
    EXPECT_NE(ImportSpectrum(dark, "Dark", ExerciseSampling{}, {}).Problem.find("nowhere above zero"), std::string::npos);

    spectrometer::MeasuredSpectrum edge;  // meets the range in one sample only
    edge.Wavelength = {4500.0, 4600.0};
    edge.Flux = {1.0, 1.0};
    EXPECT_NE(ImportSpectrum(edge, "Edge", ExerciseSampling{}, {}).Problem.find("does not meet"), std::string::npos);
}

TEST(SpectrumImport, TheExerciseRangeOfTheOptionsIsUsed) {
    app::ExerciseOptions options;
    options.SetDefaults("", "");
    options.WavelengthStart = 4000.0f;
    options.WavelengthEnd = 4300.0f;
    const ExerciseSampling sampling = SamplingOf(options);
    const ImportedSpectrum imported = ImportSpectrum(Observed(BundledStandard("G2 V"), 0.0), "Star", sampling, {});
    ASSERT_TRUE(imported.Spectrum);
    EXPECT_EQ(imported.Spectrum->X0, 4000.0L);
    EXPECT_EQ(imported.Spectrum->X1, 4300.0L);
    EXPECT_EQ(imported.Spectrum->N, 600) << "the spectrometer's channels over the range";
}

}  // namespace
}  // namespace classification
