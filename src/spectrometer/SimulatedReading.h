#pragma once

#include <cstdint>
#include <string>

#include "foundation/Clock.h"
#include "foundation/RandomGenerator.h"
#include "spectrometer/PhotonReading.h"
#include "spectrometer/Spectrum.h"

namespace spectrometer {

// A reading taken without the windows: the star centred in the slit, counted for a number of steps.
struct ReadingRequest {
    PhotonOptions Options;
    std::string Name;
    long double Magnitude = 0.0L;
    std::int16_t Photons = 0;  // the base photon count of a step
    std::int32_t Steps = 0;
    std::uint32_t Seed = 0;    // 0: from the time of day, as the program seeds
};

struct ReadingCounted {
    std::int32_t Steps = 0;
    // Counting stopped early where the signal-to-noise ratio passed its limit, as the window stops it.
    bool LimitExceeded = false;
};

// Counts `library` into `reading` as the spectrometer window would, step by step.
ReadingCounted TakeReading(PhotonReading& reading, const ReadingRequest& request, Spectrum library,
                           foundation::RandomGenerator& rng, const foundation::Clock& clock);

}  // namespace spectrometer
