#include "classification/SpectrumFit.h"

#include "foundation/MathHelpers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace classification {

std::optional<SpectrumFit> FitStandard(const spectrometer::Spectrum& spectrum, const spectrometer::Spectrum& standard) {
    const long double from = std::max(spectrum.X0, standard.X0);
    const long double to = std::min(spectrum.X1, standard.X1);
    if (!(to > from)) return std::nullopt;
    const long double middle = (from + to) / 2.0L;
    const long double half = (to - from) / 2.0L;

    struct Point {
        long double Observed;
        long double Model;  // the standard's value
        long double X;      // -1 .. 1 over the common range
    };
    std::vector<Point> points;
    for (std::size_t i = 0; i < spectrum.Values.size(); ++i) {
        const long double wavelength = spectrum.X0 + spectrum.Step * static_cast<long double>(i);
        // A hair's margin, so that the common range's own end samples count.
        if (wavelength < from - 1e-6L || wavelength > to + 1e-6L) continue;
        bool inside = false;
        const long double model = standard.Value(std::clamp(wavelength, standard.X0, standard.X1), inside);
        if (!inside) continue;
        points.push_back({spectrum.Values[i], model, (wavelength - middle) / half});
    }
    if (points.size() < 3) return std::nullopt;

    // Normal equations of observed = a m + b x m.
    long double mm = 0.0L, mmx = 0.0L, mmxx = 0.0L, om = 0.0L, omx = 0.0L, observedSum = 0.0L;
    for (const Point& p : points) {
        const long double m2 = p.Model * p.Model;
        mm += m2;
        mmx += m2 * p.X;
        mmxx += m2 * p.X * p.X;
        om += p.Observed * p.Model;
        omx += p.Observed * p.Model * p.X;
        observedSum += p.Observed;
    }
    const long double determinant = mm * mmxx - mmx * mmx;
    if (!(std::fabs(determinant) > 0.0L)) return std::nullopt;

    SpectrumFit fit;
    fit.Scale = (om * mmxx - omx * mmx) / determinant;
    fit.Tilt = (mm * omx - mmx * om) / determinant;
    fit.Samples = static_cast<int>(points.size());
    long double squares = 0.0L;
    std::vector<long double> observed;
    observed.reserve(points.size());
    fit.Residuals.reserve(points.size());
    for (const Point& p : points) {
        const long double residual = p.Observed - p.Model * (fit.Scale + fit.Tilt * p.X);
        squares += residual * residual;
        fit.Residuals.push_back(residual);
        observed.push_back(p.Observed);
    }
    fit.MedianSignal = foundation::Median(std::move(observed));
    // A spectrum without light there (a dark reading) matches every standard alike: no fit.
    const long double mean = observedSum / static_cast<long double>(points.size());
    if (!(mean > 0.0L)) return std::nullopt;
    fit.RmsPercent = 100.0L * std::sqrt(squares / static_cast<long double>(points.size())) / mean;
    return fit;
}

}  // namespace classification
