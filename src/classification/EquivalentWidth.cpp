#include "classification/EquivalentWidth.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/FixedText.h"

namespace classification {

namespace {

constexpr std::size_t WidthNameLength = 12;

long double Median(std::vector<long double> values) {
    const std::size_t n = values.size();
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n / 2), values.end());
    const long double upper = values[n / 2];
    if (n % 2 == 1) return upper;
    const long double lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n / 2));
    return (lower + upper) / 2;
}

}  // namespace

WidthIntegrand::WidthIntegrand(const spectrometer::Spectrum& spectrum, const ContinuumMarks& marks)
    : Source(spectrum),
      LeftWavelength(marks.LeftWavelength),
      LeftIntensity(marks.LeftIntensity),
      RightWavelength(marks.RightWavelength),
      RightIntensity(marks.RightIntensity),
      Slope((marks.RightIntensity - marks.LeftIntensity) / (marks.RightWavelength - marks.LeftWavelength)) {
    Init(WidthTolerance, WidthRefinements);
}

long double WidthIntegrand::F(long double w) const {
    bool ok = false;
    const long double s = Source.Value(w, ok);
    const long double c = Continuum(w);
    if (!ok || !(c > 0.0L)) return 0.0L;
    return 1.0L - s / c;
}

// DER_SNR (Stoehr, Seaman, Mink and others 2008, "DER_SNR: A Simple & General Spectroscopic Signal-to-Noise
// Measurement Algorithm", ASP Conference Series 394, 505): for samples f(1) .. f(n),
//     signal = median of f(i),
//     noise  = 1.482602 / sqrt(6) x median over i = 3 .. n - 2 of |2 f(i) - f(i - 2) - f(i + 2)|,
// the second difference over every other sample, which cancels any straight run of the spectrum and,
// for noise uncorrelated between samples, has the standard deviation sqrt(6) sigma; 1.482602 turns the
// median absolute value of a normal deviate into its standard deviation.
long double DerSnr(const std::vector<long double>& samples) {
    const std::size_t n = samples.size();
    if (n < 5) return 0.0L;
    std::vector<long double> differences;
    differences.reserve(n - 4);
    for (std::size_t i = 2; i + 2 < n; ++i) {
        differences.push_back(std::fabs(2.0L * samples[i] - samples[i - 2] - samples[i + 2]));
    }
    const long double noise = 1.482602L / std::sqrt(6.0L) * Median(std::move(differences));
    const long double signal = Median(samples);
    if (!(noise > 0.0L)) return std::numeric_limits<long double>::infinity();
    return signal / noise;
}

// Vollmann and Eversberg 2006, "Remarks on statistical errors in equivalent widths", Astronomische
// Nachrichten 327, 862, their equation 7: for an equivalent width W integrated over an interval of
// width D, with the mean flux F of the interval, the mean continuum Fc and the signal-to-noise ratio
// S/N of the spectrum,
//     sigma(W) = sqrt(1 + Fc / F) x (D - W) / (S/N).
// On a continuum-normalised spectrum F / Fc = 1 - W / D, since W is D times one minus the mean of
// the normalised flux.
std::optional<long double> WidthUncertainty(long double width, long double interval, long double snr) {
    if (!(snr > 0.0L) || snr > NoiselessRatio || !(interval > 0.0L)) return std::nullopt;
    const long double meanFlux = 1.0L - width / interval;
    if (!(meanFlux > 0.0L)) return std::nullopt;
    return std::sqrt(1.0L + 1.0L / meanFlux) * (interval - width) / snr;
}

WidthMeasurement MeasureWidth(const spectrometer::Spectrum& spectrum, const std::string& name,
                              const ContinuumMarks& marks, long double lineWavelength, bool mayBeNoisy) {
    WidthIntegrand integrand(spectrum, marks);
    WidthMeasurement m;
    WidthResult& r = m.Result;
    r.Name = foundation::CutText(name, WidthNameLength);
    r.LeftWavelength = marks.LeftWavelength;
    r.LeftIntensity = marks.LeftIntensity;
    r.RightWavelength = marks.RightWavelength;
    r.RightIntensity = marks.RightIntensity;
    r.LineWavelength = lineWavelength;
    bool ok = false;
    r.LineIntensity = spectrum.Value(lineWavelength, ok);
    r.Width = integrand.Integrate(marks.LeftWavelength, marks.RightWavelength);
    m.Converged = integrand.Converged;
    m.ErrorEstimate = integrand.ErrorEstimate;
    // The noise is judged on every sample of the spectrum: between the marks the line's own shape
    // would pass for noise, and there are too few samples there for a steady median.
    if (mayBeNoisy) {
        r.Uncertainty = WidthUncertainty(r.Width, marks.RightWavelength - marks.LeftWavelength, DerSnr(spectrum.Values));
    }
    return m;
}

}  // namespace classification
