#include "classification/EquivalentWidth.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "classification/SpectrumFit.h"
#include "foundation/FixedText.h"
#include "foundation/MathHelpers.h"

namespace classification {

namespace {

constexpr std::size_t WidthNameLength = 12;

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
//     noise = 1.482602 / sqrt(6) x median over i = 3 .. n - 2 of |2 f(i) - f(i - 2) - f(i + 2)|,
// the second difference over every other sample, which cancels any straight run of the spectrum and,
// for noise uncorrelated between samples, has the standard deviation sqrt(6) sigma; 1.482602 turns the
// median absolute value of a normal deviate into its standard deviation.
long double DerSnrNoise(const std::vector<long double>& samples) {
    const std::size_t n = samples.size();
    if (n < 5) return 0.0L;
    std::vector<long double> differences;
    differences.reserve(n - 4);
    for (std::size_t i = 2; i + 2 < n; ++i) {
        differences.push_back(std::fabs(2.0L * samples[i] - samples[i - 2] - samples[i + 2]));
    }
    return 1.482602L / std::sqrt(6.0L) * foundation::Median(std::move(differences));
}

// A reading's own lines, a few Angstroms wide and sampled every Angstrom, make DER_SNR take the
// spectrum for two to six times noisier than it is. The standard that fits the reading best (scale
// and tilt, least squares) shares those lines; what it leaves is the noise, with the small
// mismatch of the nearest type. That noise belongs to the reading's median level.
std::optional<ReadingNoise> EstimateReadingNoise(const spectrometer::Spectrum& reading,
                                                 const std::vector<const spectrometer::Spectrum*>& standards) {
    std::optional<SpectrumFit> best;
    for (const spectrometer::Spectrum* standard : standards) {
        if (standard == nullptr) continue;
        std::optional<SpectrumFit> fit = FitStandard(reading, *standard);
        if (fit && (!best || fit->RmsPercent < best->RmsPercent)) best = std::move(fit);
    }
    if (!best) return std::nullopt;
    return ReadingNoise{DerSnrNoise(best->Residuals), best->MedianSignal};
}

long double ReadingNoise::At(long double intensity) const {
    if (!(Level > 0.0L) || !(intensity > 0.0L)) return 0.0L;
    return Sigma * std::sqrt(intensity / Level);
}

namespace {

// The part of [from, to] under the unit hat centred on x with half-width h: the weight of the
// sample at x in the integral of the spectrum interpolated between its samples.
long double HatArea(long double x, long double h, long double from, long double to) {
    const auto below = [x, h](long double t) {
        const long double u = std::clamp((t - x) / h, -1.0L, 1.0L);
        return u <= 0.0L ? h * (1.0L + u) * (1.0L + u) / 2.0L : h * (1.0L - (1.0L - u) * (1.0L - u) / 2.0L);
    };
    return below(to) - below(from);
}

}  // namespace

// First-order propagation of the noise through W = integral of (1 - S / C), as Vollmann and
// Eversberg 2006 (Astronomische Nachrichten 327, 862) do. Their closed form, sqrt(1 + Fc / F) (D - W)
// / (S/N), takes the continuum to be measured as well as the line's mean flux over the interval D;
// here the continuum is the straight line through two marks, each read off the trace at one
// sample, and the samples are integrated one by one:
//     var W = sum over samples of (a_i / C_i)^2 sigma_i^2 + (dW/dL)^2 sigma_L^2 + (dW/dR)^2 sigma_R^2,
// a_i the sample's weight in the integral, dW/dL = sum of a_i S_i (1 - t_i) / C_i^2 and dW/dR that
// of a_i S_i t_i / C_i^2, t_i running from 0 at the left mark to 1 at the right one; a mark's
// variance is the noise at its height and the rounding to its pixel.
std::optional<long double> WidthUncertainty(const spectrometer::Spectrum& spectrum, const ContinuumMarks& marks,
                                            const ReadingNoise& noise) {
    const long double from = marks.LeftWavelength;
    const long double to = marks.RightWavelength;
    if (noise.Noiseless() || !(to > from) || !(spectrum.Step > 0.0L)) return std::nullopt;
    if (!(marks.LeftIntensity > 0.0L) || !(marks.RightIntensity > 0.0L)) return std::nullopt;
    const WidthIntegrand continuum(spectrum, marks);
    long double samples = 0.0L;
    long double left = 0.0L;
    long double right = 0.0L;
    for (std::size_t i = 0; i < spectrum.Values.size(); ++i) {
        const long double x = spectrum.X0 + spectrum.Step * static_cast<long double>(i);
        const long double weight = HatArea(x, spectrum.Step, from, to);
        if (!(weight > 0.0L)) continue;
        const long double c = continuum.Continuum(x);
        const long double v = spectrum.Values[i];
        const long double t = std::clamp((x - from) / (to - from), 0.0L, 1.0L);
        samples += weight * weight * noise.At(v) * noise.At(v) / (c * c);
        left += weight * v * (1.0L - t) / (c * c);
        right += weight * v * t / (c * c);
    }
    const long double rounding = MarkStep * MarkStep / 12.0L;
    const long double leftMark = noise.At(marks.LeftIntensity) * noise.At(marks.LeftIntensity) + rounding;
    const long double rightMark = noise.At(marks.RightIntensity) * noise.At(marks.RightIntensity) + rounding;
    return std::sqrt(samples + left * left * leftMark + right * right * rightMark);
}

WidthMeasurement MeasureWidth(const spectrometer::Spectrum& spectrum, const std::string& name,
                              const ContinuumMarks& marks, long double lineWavelength,
                              const std::optional<ReadingNoise>& noise) {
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
    if (noise) r.Uncertainty = WidthUncertainty(spectrum, marks, *noise);
    return m;
}

}  // namespace classification
