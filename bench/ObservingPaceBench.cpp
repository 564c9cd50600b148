#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "foundation/Clock.h"
#include "foundation/RandomGenerator.h"
#include "options/ExerciseOptions.h"
#include "options/OptionsStore.h"
#include "platform/Window.h"
#include "spectrometer/PhotonReading.h"
#include "spectrometer/Spectrum.h"

namespace {

// The student's wait, at the platform's pace (a step every system tick at the default TimerWaitMs),
// for a star of V 9 to reach S/N 100 and 1000 on each telescope with the default options.
constexpr long double StarMagnitude = 9.0L;
constexpr long StepLimit = 1'000'000;
const std::array<const char*, 3> Types = {"A0V.SPC", "G2V.SPC", "M0V.SPC"};

void BM_TimeToSignalToNoise(benchmark::State& state) {
    const auto telescope = static_cast<std::size_t>(state.range(0));
    const std::string library = std::string(ORVE_BUNDLED_DATA) + "/" + Types[static_cast<std::size_t>(state.range(1))];
    app::ExerciseOptions options;
    options.SetDefaults("0.87", app::DefaultPassword());
    const long double base = options.BaseMagnitude + (telescope == 0 ? 0.0f : options.Telescopes[telescope].ScopeFactor);
    const spectrometer::PhotonOptions photon{base, options.SkyMagnitude, options.WavelengthStart, options.WavelengthEnd};
    long stepsTo100 = 0;
    long steps = 0;
    for (auto _ : state) {
        spectrometer::PhotonReading reading;
        reading.Prepare(photon, "V 9", StarMagnitude, 1.0L, spectrometer::LoadSpectrum(library), 265);
        reading.Start(options.WavelengthStart, foundation::SystemClock{});
        foundation::RandomGenerator rng;
        rng.SetSeed(7u);
        stepsTo100 = 0;
        for (steps = 1; steps <= StepLimit; ++steps) {
            const spectrometer::StepResult result = reading.Step(options.BasePhotonCount, rng);
            if (stepsTo100 == 0 && result.SignalToNoise >= 100.0L) stepsTo100 = steps;
            if (result.LimitExceeded) break;
        }
    }
    const double tick = std::chrono::duration<double>(platform::TimerPeriod(options.TimerWaitMs)).count();
    state.counters["s_to_SN100"] = static_cast<double>(stepsTo100) * tick;
    state.counters["s_to_SN1000"] = static_cast<double>(steps) * tick;
    state.SetLabel(std::string(telescope == 0 ? "0.4 m" : telescope == 1 ? "1 m" : "4 m") + ", " +
                   Types[static_cast<std::size_t>(state.range(1))]);
}
BENCHMARK(BM_TimeToSignalToNoise)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
