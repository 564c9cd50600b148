#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "classification/AtlasFileLine.h"
#include "classification/EquivalentWidth.h"
#include "spectrometer/Spectrum.h"

namespace {

// A reading's noise of 1 % at the continuum.
const classification::ReadingNoise Noise{0.01L, 1.0L};

// H gamma of the bundled A0 V standard, the continuum 30 Angstroms out on each side, as a student
// would mark it; the integrator runs with the measurement's own refinements and tolerance.
void BM_EquivalentWidth(benchmark::State& state) {
    const spectrometer::Spectrum spectrum = spectrometer::LoadSpectrum(std::string(ORVE_BUNDLED_DATA) + "/A0V.SPC");
    if (!spectrum.Loaded) {
        state.SkipWithError("A0V.SPC not found");
        return;
    }
    bool ok = false;
    const classification::ContinuumMarks marks{4308.0L, spectrum.Value(4308.0L, ok), 4374.0L,
                                               spectrum.Value(4374.0L, ok)};
    for (auto _ : state) {
        const classification::WidthMeasurement m =
            classification::MeasureWidth(spectrum, spectrum.Name, marks, 4340.47L, Noise);
        benchmark::DoNotOptimize(m.Result.Width);
    }
}
BENCHMARK(BM_EquivalentWidth)->Unit(benchmark::kMillisecond);

// The slowest case there is: marks on a spectrum that equals its continuum never converge, so all
// 20 refinements run (2^20 points of the spectrum).
void BM_EquivalentWidthAllRefinements(benchmark::State& state) {
    spectrometer::Spectrum flat;
    flat.Init(3900.0L, 4500.0L, 600);
    for (long double& v : flat.Values) v = 0.8L;
    const classification::ContinuumMarks marks{4308.0L, 0.8L, 4374.0L, 0.8L};
    for (auto _ : state) {
        const classification::WidthMeasurement m = classification::MeasureWidth(flat, "Flat", marks, 4340.0L, Noise);
        benchmark::DoNotOptimize(m.Result.Width);
    }
}
BENCHMARK(BM_EquivalentWidthAllRefinements)->Unit(benchmark::kMillisecond);

// The noise of a reading judged against every standard of the main-sequence atlas: 20 fits of
// scale and tilt, then DER_SNR of the best one's residuals. Runs once a measurement of the unknown.
void BM_ReadingNoise(benchmark::State& state) {
    const std::string data = ORVE_BUNDLED_DATA;
    std::vector<spectrometer::Spectrum> standards;
    std::ifstream atlas(data + "/MAINSEQ.ATL");
    for (std::string line; std::getline(atlas, line);) {
        standards.push_back(spectrometer::LoadSpectrum(data + "/" + classification::ParseAtlasFileLine(line).FileName));
    }
    const spectrometer::Spectrum reading = spectrometer::LoadSpectrum(data + "/UNK03.CSP");
    if (!reading.Loaded || standards.empty()) {
        state.SkipWithError("bundled data not found");
        return;
    }
    std::vector<const spectrometer::Spectrum*> shown;
    for (const spectrometer::Spectrum& s : standards) shown.push_back(&s);
    for (auto _ : state) benchmark::DoNotOptimize(classification::EstimateReadingNoise(reading, shown));
}
BENCHMARK(BM_ReadingNoise)->Unit(benchmark::kMillisecond);

}  // namespace
