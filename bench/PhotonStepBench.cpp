#include <benchmark/benchmark.h>

#include <cstdint>

#include "PhotonStepTranscription.h"
#include "foundation/Clock.h"
#include "foundation/RandomGenerator.h"
#include "spectrometer/PhotonReading.h"
#include "spectrometer/Spectrum.h"

namespace {

constexpr std::int16_t BasePhotonCount = 50;

// The default exercise: a star at the base magnitude 9 with a flat spectrum, sky of magnitude 19.
spectrometer::PhotonReading DefaultReading() {
    spectrometer::Spectrum flat;
    flat.Init(3900.0L, 4500.0L, 600);
    flat.Values.assign(flat.Values.size(), 1.0L);
    flat.Loaded = true;
    const spectrometer::PhotonOptions options{9.0L, 19.0L, 3900.0L, 4500.0L};
    spectrometer::PhotonReading reading;
    reading.Prepare(options, "Bench star", 9.0L, 1.0L, flat, 265);
    reading.Start(options.WavelengthStart, foundation::SystemClock{});
    return reading;
}

void BM_PhotonStepTranscription(benchmark::State& state) {
    spectrometer::PhotonReading reading = DefaultReading();
    foundation::RandomGenerator rng;
    rng.SetSeed(1u);
    for (auto _ : state) {
        bench::TranscribedPhotonStep(reading, BasePhotonCount, rng);
        benchmark::DoNotOptimize(reading.Total);
    }
    state.SetItemsProcessed(state.iterations());  // steps
}
BENCHMARK(BM_PhotonStepTranscription)->Unit(benchmark::kMicrosecond);

void BM_PhotonStep(benchmark::State& state) {
    spectrometer::PhotonReading reading = DefaultReading();
    foundation::RandomGenerator rng;
    rng.SetSeed(1u);
    for (auto _ : state) benchmark::DoNotOptimize(reading.Step(BasePhotonCount, rng));
    state.SetItemsProcessed(state.iterations());  // steps
}
BENCHMARK(BM_PhotonStep)->Unit(benchmark::kMicrosecond);

}  // namespace
