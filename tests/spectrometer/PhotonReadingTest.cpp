/*
 * Follows a photon count from the rates worked out beforehand to the totals, the signal-to-noise
 * ratio and the counting time. A reading is prepared, which clears it and sets the rates; the
 * first start then fills the channel intensities from the spectrum, steps draw sky and star
 * photons into the channels, and a stop adds the elapsed time. The clock moves only when a test
 * advances it and the draws come from a generator that can be seeded, so runs repeat exactly. One
 * test compares every step with a separate transcription of the same arithmetic; the others check
 * against worked numbers and bounds.
 */
#include "spectrometer/PhotonReading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "../../bench/PhotonStepTranscription.h"
#include "foundation/RandomGenerator.h"
#include "platform/scripted/VirtualClock.h"
#include "spectrometer/Channel.h"
#include "spectrometer/Spectrum.h"

namespace spectrometer {
namespace {

// Preparing a reading puts the PlotY of every channel at this value.
constexpr std::int16_t PlotBase = 265;
// Photons a channel a step at intensity 1. The mean of a star draw is this times the channel's
// intensity.
constexpr std::int16_t DefaultPhotons = 50;

// The default exercise: base magnitude 9, sky 19, 3900 to 4500 Angstroms (one per channel).
PhotonOptions DefaultOptions() {
    // The sky is 10 magnitudes fainter than the base, a factor of 10^(-0.4 x 10) = 0.0001, so its
    // mean is 50 x 0.0001 = 0.005 photons a channel a step.
    return {9.0L, 19.0L, 3900.0L, 4500.0L};
}

// A loaded spectrum with one sample per Angstrom from `first` to `last`, sample k being value(k).
Spectrum SampledSpectrum(long double first, long double last, const std::function<long double(std::size_t)>& value) {
    Spectrum spectrum;
    // The third argument is last - first, 600 for the default range, and has to fit 16 bits. The
    // loop below goes by the size that Init gave Values, not by this number.
    spectrum.Init(first, last, static_cast<std::uint16_t>(last - first));
    for (std::size_t k = 0; k < spectrum.Values.size(); ++k) spectrum.Values[k] = value(k);
    // Set by hand, since no file is read here.
    spectrum.Loaded = true;
    return spectrum;
}

// The samples cover every channel of the default range, so after the first start each intensity is
// `value` times the star factor.
Spectrum FlatSpectrum(long double value) {
    return SampledSpectrum(3900.0L, 4500.0L, [value](std::size_t) { return value; });
}

// The 0.0L makes the sum a long double, so 600 full 32-bit counts add up without overflow and
// still exactly.
long double SumOfCounts(const PhotonReading& reading) {
    return std::accumulate(reading.Channels.begin(), reading.Channels.end(), 0.0L,
                           [](long double sum, const Channel& channel) { return sum + channel.Count; });
}

// Two readings with the same inputs and seed run side by side, one through Step and one through
// the transcription, and must agree to the last bit after every one of 300 steps.
TEST(PhotonReadingTest, StepCountsAsTheTranscription) {
    // channelAtTwelve counts channels from 1, as the messages do, so the array index is one less.
    struct Case {
        const char* name;
        long double slitFactor;
        Spectrum spectrum;
        std::int16_t photons;
        std::size_t channelAtTwelve;  // 0: none
    };
    const std::vector<Case> cases = {
        {"star at the base magnitude, flat spectrum: means 50 and 0.005", 1.0L, FlatSpectrum(1.0L), DefaultPhotons, 0},
        {"no star in the slit: sky draws only", 0.0L, FlatSpectrum(1.0L), DefaultPhotons, 0},
        // 48 x k / 800 runs from 0 to 35.94 and is exactly 12 in channel 201.
        {"star means from 0 to 36, straddling 12", 1.0L,
         SampledSpectrum(3900.0L, 4500.0L, [](std::size_t k) { return static_cast<long double>(k) / 800.0L; }), 48,
         201},
    };
    ASSERT_FALSE(cases.empty());
    platform::scripted::VirtualClock clock;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhotonReading reading;
        PhotonReading reference;
        // The list holds pointers because a list of the readings themselves would prepare and
        // start copies.
        for (PhotonReading* r : {&reading, &reference}) {
            r->Prepare(DefaultOptions(), "Test star", 9.0L, c.slitFactor, c.spectrum, PlotBase);
            r->Start(3900.0L, clock);
        }
        if (c.channelAtTwelve != 0) {
            // 200 / 800 = 0.25 is exact in binary and 48 x 0.25 is exactly 12, the mean at which
            // the drawing changes its method. If rounding moved it, that boundary would go
            // untested without notice.
            ASSERT_EQ(c.photons * reading.Channels[c.channelAtTwelve - 1].Intensity, 12.0L) << "a mean of exactly 12";
        }
        foundation::RandomGenerator rng;
        foundation::RandomGenerator referenceRng;
        rng.SetSeed(1u);
        referenceRng.SetSeed(1u);
        for (int step = 1; step <= 300; ++step) {
            const StepResult result = reading.Step(c.photons, rng);
            bench::TranscribedPhotonStep(reference, c.photons, referenceRng);
            // The generators are compared first: one draw too many or too few shifts all later
            // values, and this names the step where it happened.
            ASSERT_EQ(rng.Seed(), referenceRng.Seed()) << "uniform draws differ at step " << step;
            ASSERT_EQ(reading.TotalStar, reference.TotalStar) << "step " << step;
            ASSERT_EQ(reading.TotalSky, reference.TotalSky) << "step " << step;
            ASSERT_EQ(reading.Total, reference.Total) << "step " << step;
            ASSERT_EQ(reading.MaxCount, reference.MaxCount) << "step " << step;
            for (std::size_t i = 0; i < reading.Channels.size(); ++i) {
                ASSERT_EQ(reading.Channels[i].Count, reference.Channels[i].Count)
                    << "channel " << i + 1 << ", step " << step;
            }
            // The ratio that Step returns has to include the photons of that same step, since the
            // reference is asked after its own step.
            EXPECT_EQ(result.SignalToNoise, reference.CountingSignalToNoise()) << "step " << step;
        }
        // Guards against a run that agrees only because no star photon was ever drawn, and against
        // star photons with an empty slit.
        EXPECT_EQ(reading.TotalStar > 0, c.slitFactor > 0.0L) << "star photons counted: " << reading.TotalStar;
    }
}

// Checks the scale of the counts rather than their exact values, by the average over many draws.
TEST(PhotonReadingTest, StarAtBaseMagnitudeGivesFiftyPhotonsAChannelAStep) {
    platform::scripted::VirtualClock clock;
    PhotonReading reading;
    reading.Prepare(DefaultOptions(), "Test star", 9.0L, 1.0L, FlatSpectrum(1.0L), PlotBase);
    reading.Start(3900.0L, clock);
    for (std::size_t i = 0; i < reading.Channels.size(); ++i) {
        // Star and base magnitude are equal, so the factor is 10^0 = 1 and the intensity is the
        // sample itself, with no rounding.
        ASSERT_EQ(reading.Channels[i].Intensity, 1.0L) << "channel " << i + 1;
    }
    foundation::RandomGenerator rng;
    rng.SetSeed(7u);
    constexpr int Steps = 200;
    for (int step = 0; step < Steps; ++step) reading.Step(DefaultPhotons, rng);
    // 120 000 draws of mean 50: the standard error of their mean is 0.02.
    const long double perChannelStep = static_cast<long double>(reading.TotalStar) / (ChannelCount * Steps);
    // The tolerance is about five standard errors, and the fixed seed makes the outcome the same
    // on every run.
    EXPECT_NEAR(perChannelStep, 50.0L, 0.1L);
    // Total holds sky and star together, as the channel counts do, so every photon in a total must
    // also be in a channel.
    EXPECT_EQ(SumOfCounts(reading), static_cast<long double>(reading.Total));
}

// With a slit factor of 0 the star adds nothing, and the sky alone must account for the counts and
// the ratio.
TEST(PhotonReadingTest, NoStarInTheSlitCountsSkyOnly) {
    PhotonOptions options = DefaultOptions();
    options.SkyMagnitude = 14.0L;  // half a photon a channel a step, so that the sky adds up quickly
    platform::scripted::VirtualClock clock;
    PhotonReading reading;
    reading.Prepare(options, "Test star", 9.0L, 0.0L, FlatSpectrum(1.0L), PlotBase);
    reading.Start(3900.0L, clock);
    EXPECT_TRUE(reading.NoStar);
    EXPECT_EQ(reading.StarFactor, 0.0L);
    foundation::RandomGenerator rng;
    rng.SetSeed(3u);
    StepResult result;
    for (int step = 0; step < 100; ++step) result = reading.Step(DefaultPhotons, rng);
    for (std::size_t i = 0; i < reading.Channels.size(); ++i) {
        ASSERT_EQ(reading.Channels[i].Intensity, 0.0L) << "channel " << i + 1;
    }
    EXPECT_EQ(reading.TotalStar, 0);
    // 600 channels x 100 steps x 0.5 gives 30 000, with a spread of only about 173, so the bound
    // leaves ample room.
    EXPECT_GT(reading.TotalSky, 20000) << "about 30 000 sky photons expected";
    EXPECT_EQ(reading.Total, reading.TotalSky);
    EXPECT_EQ(SumOfCounts(reading), static_cast<long double>(reading.TotalSky));
    // Without star photons the ratio is the root of the sky photons per channel, here near
    // sqrt(50), about 7.1. While counting and after the stop it must be the same.
    const long double expected = std::sqrt(static_cast<long double>(reading.TotalSky) / 600.0L);
    EXPECT_EQ(result.SignalToNoise, expected);
    EXPECT_EQ(reading.StoppedSignalToNoise(), expected);
}

// Two counting periods of 250 and 400 ms are separated by a pause of 5000 ms that must not count.
TEST(PhotonReadingTest, StopAndResumeKeepIntensitiesAndSumTheCountingPeriods) {
    platform::scripted::VirtualClock clock;
    // The clock is moved off zero first, so a period that forgot to subtract its start would read
    // 1250 ms instead of 250.
    clock.AdvanceMs(1000);
    PhotonReading reading;
    reading.Prepare(DefaultOptions(), "Test star", 9.0L, 1.0L, FlatSpectrum(1.0L), PlotBase);
    foundation::RandomGenerator rng;
    rng.SetSeed(11u);

    reading.Start(3900.0L, clock);
    clock.AdvanceMs(250);
    for (int step = 0; step < 3; ++step) reading.Step(DefaultPhotons, rng);
    // Read while counting still runs, so the open period comes from the clock; the stop below then
    // moves the same 250 ms into AccumulatedMs.
    EXPECT_EQ(reading.IntegrationSeconds(clock), 0.25L);
    reading.Stop(clock);
    EXPECT_EQ(reading.AccumulatedMs, 250);

    // A changed spectrum would show if the second start filled the intensities again.
    reading.LibrarySpectrum.Values.assign(reading.LibrarySpectrum.Values.size(), 2.0L);
    const ChannelArray before = reading.Channels;
    const std::int64_t totalBefore = reading.Total;
    clock.AdvanceMs(5000);  // stopped time does not count
    // A start after a stop opens a new period but leaves counts and intensities alone. Filling
    // again would now give 2 in every channel.
    reading.Start(3900.0L, clock);
    for (std::size_t i = 0; i < reading.Channels.size(); ++i) {
        ASSERT_EQ(reading.Channels[i].Intensity, 1.0L) << "channel " << i + 1;
        ASSERT_EQ(reading.Channels[i].Count, before[i].Count) << "channel " << i + 1;
    }
    clock.AdvanceMs(400);
    reading.Step(DefaultPhotons, rng);
    EXPECT_GT(reading.Total, totalBefore);
    // The comparison is exact, which suits whole milliseconds summed first and divided once, 650 /
    // 1000. A sum of separately rounded seconds need not end on the same bit.
    EXPECT_EQ(reading.IntegrationSeconds(clock), 0.65L);
    reading.Stop(clock);
    EXPECT_EQ(reading.AccumulatedMs, 650);
}

// The start tick is 2^32 - 100 and 300 ms later the tick reads 200. Unsigned 32-bit subtraction
// still gives 300, where a signed or wider difference would come out hugely negative.
TEST(PhotonReadingTest, CountingPeriodSpansTheWrapOfTheTick) {
    platform::scripted::VirtualClock clock;
    clock.AdvanceMs(4294967296LL - 100);  // the 32-bit tick wraps 100 ms later
    PhotonReading reading;
    reading.Prepare(DefaultOptions(), "Test star", 9.0L, 1.0L, FlatSpectrum(1.0L), PlotBase);
    // Set after Prepare, which puts it back to 0.
    reading.AccumulatedMs = 1000;  // an earlier counting period
    reading.Start(3900.0L, clock);
    clock.AdvanceMs(300);
    EXPECT_EQ(reading.IntegrationSeconds(clock), 1.3L);
    reading.Stop(clock);
    EXPECT_EQ(reading.AccumulatedMs, 1300);
}

// The totals are set directly, without preparing or stepping, so that only the two formulas are
// tested.
TEST(PhotonReadingTest, SignalToNoiseFormulas) {
    // With star photons the ratio is the star count per channel over the root of the total per
    // channel, a total that is rounded to a whole number while counting and left unrounded after
    // the stop. For 300 sky and 600 star photons that is 1 / sqrt(2) against 1 / sqrt(1.5).
    struct Case {
        std::int32_t sky;
        std::int64_t star;
        long double counting;
        long double stopped;
        const char* source;
    };
    // Halves round to the even number, so 2.5 becomes 2 and 0.5 becomes 0. A rounded 0 would mean
    // dividing by zero, so there the after-stop formula serves while counting too.
    const std::vector<Case> cases = {
        {0, 0, 0.0L, 0.0L, "nothing counted: sqrt(0) is 0"},
        {2400, 0, 2.0L, 2.0L, "sky only: sqrt(2400 / 600)"},
        {0, 6000, std::sqrt(10.0L), std::sqrt(10.0L), "10 per pixel: 10 / sqrt(10) either way"},
        {300, 600, 1.0L / std::sqrt(2.0L), 1.0L / std::sqrt(1.5L), "1.5 per pixel rounds to 2"},
        {0, 1500, 2.5L / std::sqrt(2.0L), 2.5L / std::sqrt(2.5L), "2.5 per pixel rounds to the even 2"},
        {0, 301, 301.0L / 600.0L, (301.0L / 600.0L) / std::sqrt(301.0L / 600.0L), "0.502 per pixel rounds to 1"},
        {150, 150, 0.25L / std::sqrt(0.5L), 0.25L / std::sqrt(0.5L),
         "0.5 per pixel rounds to 0: the after-stop formula"},
        {0, 1, std::sqrt(1.0L / 600.0L), std::sqrt(1.0L / 600.0L), "one photon: rounds to 0, after-stop formula"},
    };
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        PhotonReading reading;
        reading.TotalSky = c.sky;
        reading.TotalStar = c.star;
        // Nothing steps here, so Total has to be kept equal to sky plus star by hand.
        reading.Total = c.sky + c.star;
        EXPECT_NEAR(reading.CountingSignalToNoise(), c.counting, 1e-15L) << c.source;
        EXPECT_NEAR(reading.StoppedSignalToNoise(), c.stopped, 1e-15L) << c.source;
    }
}

// The limit itself still passes: a ratio of exactly 1000 is not reported, the next one above it
// is.
TEST(PhotonReadingTest, StepReportsTheLimitOnlyAboveOneThousand) {
    struct Case {
        std::int32_t skyBefore;
        long double expectedRatio;
        bool exceeded;
        const char* source;
    };
    // The second sky gives 600 001 200 / 600 = 1 000 002, whose root is about 1000.001.
    const std::vector<Case> cases = {
        {600'000'000, 1000.0L, false, "sqrt(600 000 000 / 600) is exactly 1000: not above"},
        {600'001'200, std::sqrt(1'000'002.0L), true, "just above 1000"},
    };
    // A sky of magnitude 99 gives a mean so small that every draw is 0, so the totals stay as set.
    PhotonOptions options = DefaultOptions();
    // 90 magnitudes below the base is a factor of 10^-36, a mean of 5e-35 photons a channel a
    // step.
    options.SkyMagnitude = 99.0L;
    platform::scripted::VirtualClock clock;
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        PhotonReading reading;
        reading.Prepare(options, "Test star", 9.0L, 0.0L, FlatSpectrum(1.0L), PlotBase);
        reading.Start(3900.0L, clock);
        // Has to follow Prepare, which sets the totals to 0.
        reading.TotalSky = c.skyBefore;
        foundation::RandomGenerator rng;
        rng.SetSeed(5u);
        // The second step shows that the report follows the ratio of each step and is not given
        // just once.
        for (int step = 1; step <= 2; ++step) {
            const StepResult result = reading.Step(DefaultPhotons, rng);
            ASSERT_EQ(reading.TotalSky, c.skyBefore) << c.source;
            EXPECT_EQ(result.SignalToNoise, c.expectedRatio) << c.source << ", step " << step;
            EXPECT_EQ(result.LimitExceeded, c.exceeded) << c.source << ", step " << step;
        }
    }
}

// Rates far beyond what a 32-bit count can hold must leave counts and totals at their ceiling,
// never wrapped round to small or negative values.
TEST(PhotonReadingTest, CountsThatWouldOverflowSaturate) {
    constexpr std::int32_t Full = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* source;
        long double baseMagnitude;
        long double starMagnitude;
        long double slitFactor;
        Spectrum spectrum;
        bool channelsFull;  // every channel holds a full count after the steps
        bool skyFull;       // and so does the sky total
    };
    // At base 30 a star of magnitude 8 has a factor of 10^8.8, some 3e10 photons a channel a step,
    // far above the 2 147 483 647 that fit. The sky there adds about 1.26 million a channel a
    // step, so in five steps its total fills, in the third, while the channels do not. In the
    // infinite case a sample of 0 times an infinite rate is NaN in floating point, so those
    // channels must be kept at nothing.
    const std::vector<Case> cases = {
        {"an intensity of 1e9: 5e10 photons a channel a step", 9.0L, 9.0L, 1.0L, FlatSpectrum(1.0e9L), true, false},
        {"base magnitude 30, a star of 8 in the slit", 30.0L, 8.0L, 1.0L, FlatSpectrum(1.0L), true, false},
        {"base magnitude 30, sky alone: 750 million sky photons a step", 30.0L, 8.0L, 0.0L, FlatSpectrum(1.0L),
         false, true},
        {"an infinite star rate: full where the spectrum is not 0, nothing where it is", 9.0L, -1.0e4000L, 1.0L,
         SampledSpectrum(3900.0L, 4500.0L, [](std::size_t k) { return k < 300 ? 0.0L : 1.0L; }), false, false},
    };
    ASSERT_FALSE(cases.empty());
    platform::scripted::VirtualClock clock;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        PhotonOptions options = DefaultOptions();
        options.EffectiveBaseMagnitude = c.baseMagnitude;
        PhotonReading reading;
        reading.Prepare(options, "Test star", c.starMagnitude, c.slitFactor, c.spectrum, PlotBase);
        reading.Start(3900.0L, clock);
        foundation::RandomGenerator rng;
        rng.SetSeed(11u);
        // The counts after the previous step, 0 to begin with as Prepare leaves them.
        std::vector<std::int32_t> before(ChannelCount, 0);
        StepResult result;
        for (int step = 0; step < 5; ++step) {
            result = reading.Step(DefaultPhotons, rng);
            for (std::size_t i = 0; i < reading.Channels.size(); ++i) {
                // Counting only adds, so a count that falls has wrapped round.
                ASSERT_GE(reading.Channels[i].Count, before[i]) << "channel " << i + 1 << ", step " << step;
                before[i] = reading.Channels[i].Count;
            }
            ASSERT_GE(reading.TotalSky, 0) << "step " << step;
            ASSERT_GE(reading.TotalStar, 0) << "step " << step;
        }
        if (c.channelsFull) {
            for (const Channel& channel : reading.Channels) {
                ASSERT_EQ(channel.Count, Full);
            }
            // 600 full channels hold 1 288 490 188 200 photons, so the product has to be formed in
            // 64 bits.
            EXPECT_EQ(reading.TotalStar, std::int64_t{Full} * ChannelCount) << "the star filled every channel";
            EXPECT_EQ(reading.MaxCount, Full);
        }
        if (c.skyFull) {
            EXPECT_EQ(reading.TotalSky, Full);
        }
        EXPECT_EQ(reading.Total, reading.TotalSky + reading.TotalStar);
        // Even the sky alone reaches sqrt(2 147 483 647 / 600), about 1892, well above the limit
        // of 1000.
        EXPECT_TRUE(result.LimitExceeded) << "S/N " << result.SignalToNoise;
    }
}

// A spectrum that cannot be read must not stop the counting: the star contributes nothing and the
// sky goes on.
TEST(PhotonReadingTest, MissingLibrarySpectrumCountsSkyOnly) {
    Spectrum notLoaded;
    notLoaded.IOResult = 2;
    Spectrum noSamples;
    noSamples.Loaded = true;  // bounds 0 to 0 and no value to read there
    struct Case {
        const char* name;
        Spectrum spectrum;
        long double wavelengthStart;
    };
    const std::vector<Case> cases = {
        {"file not opened", notLoaded, 3900.0L},
        {"no samples, channel 1 at its only wavelength", noSamples, 0.0L},
    };
    ASSERT_FALSE(cases.empty());
    platform::scripted::VirtualClock clock;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhotonOptions options = DefaultOptions();
        options.SkyMagnitude = 14.0L;
        options.WavelengthStart = c.wavelengthStart;
        // 600 Angstroms on from the start keeps one Angstrom a channel in both cases.
        options.WavelengthEnd = c.wavelengthStart + 600.0L;
        PhotonReading reading;
        reading.Prepare(options, "Test star", 9.0L, 1.0L, c.spectrum, PlotBase);
        reading.Start(c.wavelengthStart, clock);
        // The star is in the slit, so its missing photons come from the missing samples and not
        // from the slit factor.
        EXPECT_FALSE(reading.NoStar);
        for (std::size_t i = 0; i < reading.Channels.size(); ++i) {
            ASSERT_EQ(reading.Channels[i].Intensity, 0.0L) << "channel " << i + 1;
        }
        foundation::RandomGenerator rng;
        rng.SetSeed(9u);
        for (int step = 0; step < 20; ++step) reading.Step(DefaultPhotons, rng);
        EXPECT_EQ(reading.TotalStar, 0);
        // 600 channels x 20 steps x 0.5 is 6000, so half of that is a bound no ordinary run of
        // draws falls below.
        EXPECT_GT(reading.TotalSky, 3000) << "about 6000 sky photons expected";
    }
}

// The star rate is 10^(0.4 x (base - star)) times the slit factor: 2.5 magnitudes fainter gives
// 10^-1 and 5 brighter gives 10^2. Below a slit factor of 0.05 it is cut to 0.
TEST(PhotonReadingTest, PrepareWorksOutTheRatesAndEmptiesTheChannels) {
    struct Case {
        long double starMagnitude;
        long double slitFactor;
        long double starFactor;
        bool noStar;
        const char* source;
    };
    const std::vector<Case> cases = {
        {9.0L, 1.0L, 1.0L, false, "at the base magnitude: the base rate"},
        {11.5L, 1.0L, 0.1L, false, "2.5 magnitudes fainter: a tenth"},
        {4.0L, 1.0L, 100.0L, false, "5 magnitudes brighter: a hundred times"},
        {9.0L, 0.5L, 0.5L, false, "the slit factor scales the rate"},
        {9.0L, 0.05L, 0.05L, false, "a slit factor of 0.05 is still in the slit"},
        {9.0L, 0.0499L, 0.0L, true, "below 0.05: no star"},
    };
    ASSERT_FALSE(cases.empty());
    platform::scripted::VirtualClock clock;
    foundation::RandomGenerator rng;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        PhotonReading reading;
        // A reading used before: preparing it again leaves nothing of that.
        reading.Prepare(DefaultOptions(), "Old star", 9.0L, 1.0L, FlatSpectrum(1.0L), 100);
        reading.Start(3900.0L, clock);
        reading.Step(DefaultPhotons, rng);
        // Makes AccumulatedMs differ from 0 before the second Prepare. The clock also runs on from
        // case to case, so later cases begin with an old start tick other than 0.
        clock.AdvanceMs(100);
        reading.Stop(clock);

        reading.Prepare(DefaultOptions(), "HD 123456789012345678", c.starMagnitude, c.slitFactor, FlatSpectrum(1.0L),
                        PlotBase);
        // The name given has 21 characters and only the first 18 are kept.
        EXPECT_EQ(reading.StarName, "HD 123456789012345");
        EXPECT_EQ(reading.StarMagnitude, c.starMagnitude);
        EXPECT_EQ(reading.NoStar, c.noStar);
        // The tolerance scales with the expected factor, so for the case without a star it is 0
        // and the factor must be exactly 0.
        EXPECT_NEAR(reading.StarFactor, c.starFactor, c.starFactor * 1e-15L);
        EXPECT_NEAR(reading.SkyFactor, 1.0e-4L, 1e-19L) << "sky 10 magnitudes below the base";
        EXPECT_EQ(reading.Dispersion, 1.0L);
        for (std::size_t i = 0; i < reading.Channels.size(); ++i) {
            const Channel& channel = reading.Channels[i];
            // Intensities are still 0 here although a spectrum was handed over, because they are
            // filled by the first start.
            ASSERT_TRUE(channel.Intensity == 0.0L && channel.Count == 0 && channel.PlotY == PlotBase && channel.OnBlack)
                << "channel " << i + 1 << ": " << channel.Intensity << ", " << channel.Count << ", " << channel.PlotY
                << ", " << channel.OnBlack;
        }
        EXPECT_EQ(reading.TotalSky, 0);
        EXPECT_EQ(reading.TotalStar, 0);
        EXPECT_EQ(reading.Total, 0);
        // Unlike the totals, the largest count begins at 1 in an empty reading.
        EXPECT_EQ(reading.MaxCount, 1);
        EXPECT_EQ(reading.AccumulatedMs, 0);
        EXPECT_EQ(reading.StartTick, 0u);
    }
}

// Channel n reads the spectrum at 3900 + (n - 1) Angstroms, and the sample is then scaled by the
// star factor of 0.1.
TEST(PhotonReadingTest, FirstStartReadsTheSpectrumAtEveryChannel) {
    // Samples k / 800 from 3900 to 4200 only; the star 2.5 magnitudes below the base gives a tenth.
    const Spectrum spectrum =
        SampledSpectrum(3900.0L, 4200.0L, [](std::size_t k) { return static_cast<long double>(k) / 800.0L; });
    struct Case {
        std::size_t channel;
        long double sample;
        const char* source;
    };
    // Channels 301 and 302 lie on either side of the spectrum's end: 300 / 800 = 0.375 is still
    // read at 4200, and from 4201 on the intensity is 0, not the last sample carried further.
    const std::vector<Case> cases = {
        {1, 0.0L, "3900: the first sample"},
        {201, 0.25L, "4100: sample 200"},
        {301, 0.375L, "4200: the last sample"},
        {302, 0.0L, "4201: beyond the spectrum"},
        {600, 0.0L, "4499: beyond the spectrum"},
    };
    platform::scripted::VirtualClock clock;
    PhotonReading reading;
    reading.Prepare(DefaultOptions(), "Test star", 11.5L, 1.0L, spectrum, PlotBase);
    reading.Start(3900.0L, clock);
    ASSERT_FALSE(cases.empty());
    for (const Case& c : cases) {
        EXPECT_NEAR(reading.Channels[c.channel - 1].Intensity, c.sample * 0.1L, 1e-18L)
            << "channel " << c.channel << ", " << c.source;
    }
}

}  // namespace
}  // namespace spectrometer
