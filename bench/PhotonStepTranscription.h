#pragma once

#include <cstdint>

#include "foundation/Poisson.h"
#include "foundation/RandomGenerator.h"
#include "spectrometer/Channel.h"
#include "spectrometer/PhotonReading.h"

namespace bench {

// The photon step written out line by line: PoissonDeviate on the reading's one state, for the
// star's mean and then the sky's in every channel. The yardstick the program's step is timed and
// checked against; the program itself never uses it.
inline void TranscribedPhotonStep(spectrometer::PhotonReading& reading, std::int16_t basePhotonCount,
                                  foundation::RandomGenerator& rng) {
    reading.MaxCount = 1;
    const long double n = basePhotonCount;
    for (spectrometer::Channel& channel : reading.Channels) {
        if (!reading.NoStar) {
            const auto k =
                static_cast<std::int32_t>(foundation::PoissonDeviate(n * channel.Intensity, reading.Poisson, rng));
            channel.Count += k;
            reading.TotalStar += k;
        }
        const auto k = static_cast<std::int32_t>(foundation::PoissonDeviate(n * reading.SkyFactor, reading.Poisson, rng));
        channel.Count += k;
        reading.TotalSky += k;
        if (channel.Count > reading.MaxCount) reading.MaxCount = channel.Count;
    }
    reading.Total = reading.TotalSky + reading.TotalStar;
}

}  // namespace bench
