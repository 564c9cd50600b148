#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Clock.h"
#include "foundation/Poisson.h"
#include "foundation/RandomGenerator.h"
#include "spectrometer/CachedPoisson.h"
#include "spectrometer/Channel.h"
#include "spectrometer/Spectrum.h"

namespace spectrometer {

inline constexpr std::size_t StarNameLength = 18;
// Below this slit factor the star is not in the slit and only the sky is counted.
inline constexpr long double NoStarSlitFactor = 0.05L;
// Integration ends once the signal-to-noise ratio passes this.
inline constexpr long double SignalToNoiseLimit = 1000.0L;

// The exercise options a reading is prepared with.
struct PhotonOptions {
    long double EffectiveBaseMagnitude = 0.0L;  // the base magnitude of the telescope in use
    long double SkyMagnitude = 0.0L;
    long double WavelengthStart = 0.0L;
    long double WavelengthEnd = 0.0L;
};

// What a step leaves for the window: the ratio to show and whether counting must end now.
struct StepResult {
    long double SignalToNoise = 0.0L;
    bool LimitExceeded = false;
};

// One reading of the photon-counting spectrometer: 600 channels filling with the Poisson photons of
// a star and of the sky. The window that owns it runs the step timer and draws it.
class PhotonReading {
public:
    // Works out the photon rates and empties the channels. A library spectrum that was not loaded, or
    // holds no samples, gives intensities of 0.0, so that only the sky is counted.
    void Prepare(const PhotonOptions& options, std::string_view starName, long double starMagnitude,
                 long double slitFactor, Spectrum librarySpectrum, std::int16_t plotBase);

    // Fills the intensities on the first start and notes the tick; the caller then starts timer 2.
    void Start(long double wavelengthStart, const foundation::Clock& clock);

    // One timer step: star and sky photons for every channel, the totals and MaxCount.
    StepResult Step(std::int16_t basePhotonCount, foundation::RandomGenerator& rng);

    // Adds the counting period just ended; the caller stops timer 2.
    void Stop(const foundation::Clock& clock);

    // Seconds of integration while counting runs.
    long double IntegrationSeconds(const foundation::Clock& clock) const;

    // The ratio shown during counting: the per-pixel total rounded to a whole number of photons.
    long double CountingSignalToNoise() const;
    // The ratio shown after a stop, without the rounding.
    long double StoppedSignalToNoise() const;

    ChannelArray Channels{};
    std::string StarName;
    long double StarMagnitude = NoMagnitude;
    bool NoStar = true;
    long double StarFactor = 0.0L;
    long double SkyFactor = 0.0L;
    long double Dispersion = 0.0L;
    // The draws of the sky, whose mean is the same in every channel.
    foundation::PoissonState Poisson;
    std::int32_t TotalSky = 0;
    std::int64_t TotalStar = 0;
    std::int64_t Total = 0;
    std::int32_t MaxCount = 1;
    std::uint32_t StartTick = 0;
    std::int32_t AccumulatedMs = 0;
    std::int32_t Steps = 0;  // timer steps counted, for the sky photons expected of a channel
    Spectrum LibrarySpectrum;

private:
    // Each channel's star mean stays the same for a whole reading, so each keeps what its deviates
    // work out once.
    std::array<foundation::PoissonState, ChannelCount> starStates_{};
    CachedPoisson deviates_;
};

}  // namespace spectrometer
