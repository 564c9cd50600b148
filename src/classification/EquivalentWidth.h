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

// Integrates the width between the marks. `mayBeNoisy` is false for the atlas's library spectra,
// which carry no noise whatever their signal-to-noise estimate says.
WidthMeasurement MeasureWidth(const spectrometer::Spectrum& spectrum, const std::string& name,
                              const ContinuumMarks& marks, long double lineWavelength, bool mayBeNoisy);

// The signal-to-noise ratio of equally spaced samples by the DER_SNR estimator; infinite when the
// samples show no noise, 0 for fewer than 5 samples.
long double DerSnr(const std::vector<long double>& samples);

// The standard deviation of an equivalent width `width` integrated over `interval` Angstroms of a
// normalised spectrum with signal-to-noise ratio `snr`; none when the ratio counts as noiseless or
// the formula does not apply.
std::optional<long double> WidthUncertainty(long double width, long double interval, long double snr);

}  // namespace classification
