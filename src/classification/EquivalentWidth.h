#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Integrator.h"
#include "spectrometer/Spectrum.h"

namespace classification {

inline constexpr std::uint16_t WidthRefinements = 20;
inline constexpr long double WidthTolerance = 0.0001L;
// Above this signal-to-noise ratio a spectrum counts as noiseless and its width gets no
// uncertainty: the spectrometer stops counting once a reading passes it.
inline constexpr long double NoiselessRatio = 1000.0L;

// The continuum the student marked on each side of a line: wavelengths in Angstroms, intensities
// in the units of the spectrum.
struct ContinuumMarks {
    long double LeftWavelength = 0.0L;
    long double LeftIntensity = 0.0L;
    long double RightWavelength = 0.0L;
    long double RightIntensity = 0.0L;
};

// 1 - S(w) / C(w), with C the straight continuum through the two marks.
class WidthIntegrand : public foundation::Integrator {
public:
    WidthIntegrand(const spectrometer::Spectrum& spectrum, const ContinuumMarks& marks);

    // Where the spectrum has no data, or the continuum is not above zero (a mark at height 0), the
    // ratio means nothing and the point adds nothing to the width.
    long double F(long double w) const override;
    long double Continuum(long double w) const { return LeftIntensity + (w - LeftWavelength) * Slope; }

    const spectrometer::Spectrum& Source;
    long double LeftWavelength;
    long double LeftIntensity;
    long double RightWavelength;
    long double RightIntensity;
    long double Slope;
};

// What the result dialog shows.
struct WidthResult {
    std::string Name;
    long double LeftWavelength = 0.0L;
    long double LeftIntensity = 0.0L;
    long double RightWavelength = 0.0L;
    long double RightIntensity = 0.0L;
    long double LineWavelength = 0.0L;
    long double LineIntensity = 0.0L;
    long double Width = 0.0L;
    // One standard deviation of Width from the spectrum's noise; none for a noiseless spectrum.
    std::optional<long double> Uncertainty;
};

struct WidthMeasurement {
    WidthResult Result;
    bool Converged = false;
    long double ErrorEstimate = 0.0L;
};

// The noise of a spectrum: its standard deviation `Sigma` at the intensity `Level`. A reading
// counts photons, so its noise grows as the square root of the signal.
struct ReadingNoise {
    long double Sigma = 0.0L;
    long double Level = 0.0L;

    long double At(long double intensity) const;
    // Above NoiselessRatio, or with no noise at all, the spectrum counts as noiseless.
    bool Noiseless() const { return !(Sigma > 0.0L) || Level / Sigma > NoiselessRatio; }
};

// Integrates the width between the marks; with the spectrum's noise the result carries the
// width's uncertainty too. The atlas's library spectra have no noise.
WidthMeasurement MeasureWidth(const spectrometer::Spectrum& spectrum, const std::string& name,
                              const ContinuumMarks& marks, long double lineWavelength,
                              const std::optional<ReadingNoise>& noise);

// The noise of equally spaced samples by the DER_SNR estimator: 0 when they show none, and for
// fewer than 5 samples.
long double DerSnrNoise(const std::vector<long double>& samples);

// The noise of a reading, judged on what the best-fitting of the standards leaves of it: the lines
// the reading shares with its standard would pass for noise. None when no standard covers the
// reading.
std::optional<ReadingNoise> EstimateReadingNoise(const spectrometer::Spectrum& reading,
                                                 const std::vector<const spectrometer::Spectrum*>& standards);

// A mark is set on a whole pixel: 100 pixels to one unit of intensity.
inline constexpr long double MarkStep = 0.01L;

// The standard deviation of the width between the marks that the spectrum's noise gives: the noise
// of every sample integrated and that of the two marks, each set on the trace at one sample. None
// for a noiseless spectrum, and where the continuum is not above zero.
std::optional<long double> WidthUncertainty(const spectrometer::Spectrum& spectrum, const ContinuumMarks& marks,
                                            const ReadingNoise& noise);

}  // namespace classification
