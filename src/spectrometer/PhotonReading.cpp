#include "spectrometer/PhotonReading.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "foundation/FixedText.h"

namespace spectrometer {
namespace {

constexpr long double ChannelCountReal = ChannelCount;

// Photon rate of a source of the given magnitude relative to one of the base magnitude.
long double RateFactor(long double magnitude, long double baseMagnitude) {
    return powl(10.0L, (magnitude - baseMagnitude) / -2.5L);
}

// A channel's count and the sky total are 32-bit: a full channel counts no more, like a saturated
// detector, rather than wrapping round to a negative count.
constexpr std::int32_t FullCount = std::numeric_limits<std::int32_t>::max();

// Photons drawn with the given mean, at most a full channel's worth. A mean that fills a channel
// in one step is not drawn at all: the deviate of so large a mean would not fit, and an infinite
// one would never be accepted. A mean that is not a number (an infinite rate times a zero
// intensity) gives nothing.
std::int32_t Photons(CachedPoisson& deviates, long double mean, foundation::PoissonState& state,
                     foundation::RandomGenerator& rng) {
    constexpr long double full = FullCount;
    if (std::isnan(mean)) return 0;
    if (mean >= full) return FullCount;
    return static_cast<std::int32_t>(std::min(deviates.Deviate(mean, state, rng), full));
}

// count + k, at most a full count; both are never negative.
std::int32_t AddSaturating(std::int32_t count, std::int32_t k) { return k > FullCount - count ? FullCount : count + k; }

}  // namespace

void PhotonReading::Prepare(const PhotonOptions& options, std::string_view starName, long double starMagnitude,
                            long double slitFactor, Spectrum librarySpectrum, std::int16_t plotBase) {
    LibrarySpectrum = std::move(librarySpectrum);
    StarName = foundation::CutText(starName, StarNameLength);
    StarMagnitude = starMagnitude;
    NoStar = slitFactor < NoStarSlitFactor;
    StarFactor = NoStar ? 0.0L : RateFactor(StarMagnitude, options.EffectiveBaseMagnitude);
    StarFactor *= slitFactor;
    SkyFactor = RateFactor(options.SkyMagnitude, options.EffectiveBaseMagnitude);
    Dispersion = (options.WavelengthEnd - options.WavelengthStart) / ChannelCountReal;
    for (Channel& channel : Channels) channel = Channel{0.0L, 0, plotBase, true};
    TotalSky = 0;
    TotalStar = 0;
    // A prepared reading shows nothing counted yet, whatever the object held before.
    Total = 0;
    MaxCount = 1;
    AccumulatedMs = 0;
    Steps = 0;
    StartTick = 0;
}

void PhotonReading::Start(long double wavelengthStart, const foundation::Clock& clock) {
    if (AccumulatedMs == 0 && !NoStar) {
        const bool hasSpectrum = LibrarySpectrum.Loaded;
        for (std::size_t i = 0; i < Channels.size(); ++i) {
            const long double wavelength = wavelengthStart + static_cast<long double>(i) * Dispersion;
            bool inRange = false;
            Channels[i].Intensity = hasSpectrum ? LibrarySpectrum.Value(wavelength, inRange) * StarFactor : 0.0L;
        }
    }
    StartTick = clock.TickMs();
}

StepResult PhotonReading::Step(std::int16_t basePhotonCount, foundation::RandomGenerator& rng) {
    MaxCount = 1;
    ++Steps;
    const long double n = basePhotonCount;
    const long double skyMean = n * SkyFactor;
    for (std::size_t i = 0; i < Channels.size(); ++i) {
        Channel& channel = Channels[i];
        if (!NoStar) {
            const std::int32_t before = channel.Count;
            channel.Count = AddSaturating(before, Photons(deviates_, n * channel.Intensity, starStates_[i], rng));
            TotalStar += channel.Count - before;
        }
        const std::int32_t before = channel.Count;
        channel.Count = AddSaturating(before, Photons(deviates_, skyMean, Poisson, rng));
        TotalSky = AddSaturating(TotalSky, channel.Count - before);
        MaxCount = std::max(MaxCount, channel.Count);
    }
    Total = TotalSky + TotalStar;
    const long double ratio = CountingSignalToNoise();
    return {ratio, ratio > SignalToNoiseLimit};
}

void PhotonReading::Stop(const foundation::Clock& clock) {
    // Unsigned differences stay right across a wrap of the tick.
    AccumulatedMs += static_cast<std::int32_t>(clock.TickMs() - StartTick);
}

long double PhotonReading::IntegrationSeconds(const foundation::Clock& clock) const {
    return (static_cast<long double>(clock.TickMs() - StartTick) + AccumulatedMs) / 1000.0L;
}

long double PhotonReading::CountingSignalToNoise() const {
    if (TotalStar < 1) return StoppedSignalToNoise();
    const long double perPixel = std::nearbyint(static_cast<long double>(Total) / ChannelCountReal);
    // Up to 300 photons in all the rounded noise is 0; the unrounded one is never 0 here.
    if (perPixel == 0.0L) return StoppedSignalToNoise();
    return (static_cast<long double>(TotalStar) / ChannelCountReal) / sqrtl(perPixel);
}

long double PhotonReading::StoppedSignalToNoise() const {
    if (TotalStar < 1) return sqrtl(static_cast<long double>(TotalSky) / ChannelCountReal);
    return (static_cast<long double>(TotalStar) / ChannelCountReal) / sqrtl(static_cast<long double>(Total) / ChannelCountReal);
}

}  // namespace spectrometer
