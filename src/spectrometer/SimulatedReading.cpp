#include "spectrometer/SimulatedReading.h"

#include <utility>

#include "foundation/Poisson.h"

namespace spectrometer {

namespace {

constexpr long double CentredInSlit = 1.0L;
// Nothing is plotted.
constexpr std::int16_t NoPlotBase = 0;

}  // namespace

ReadingCounted TakeReading(PhotonReading& reading, const ReadingRequest& request, Spectrum library,
                           foundation::RandomGenerator& rng, const foundation::Clock& clock) {
    reading.Prepare(request.Options, request.Name, request.Magnitude, CentredInSlit, std::move(library), NoPlotBase);
    foundation::InitPoisson(request.Seed, reading.Poisson, rng, clock);
    reading.Start(request.Options.WavelengthStart, clock);
    ReadingCounted counted;
    while (counted.Steps < request.Steps) {
        const StepResult result = reading.Step(request.Photons, rng);
        ++counted.Steps;
        if (result.LimitExceeded) {
            counted.LimitExceeded = true;
            break;
        }
    }
    reading.Stop(clock);
    return counted;
}

}  // namespace spectrometer
