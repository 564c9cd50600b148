#include "classification/RadialVelocity.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace classification {
namespace {

// A quarter of a 1 A sample at 4200 A: 18 km/s a step, the peak found between steps by a parabola.
constexpr double LogStep = 0.25 / 4200.0;
constexpr double MaxVelocity = 1000.0;  // km/s; stars of the Galaxy stay well within it
constexpr double MinOverlap = 100.0;    // Angstroms
constexpr double TaperShare = 0.1;      // of the range at each end, brought smoothly to zero

// Values on the log grid, divided by their own least-squares parabola in log wavelength and less
// one, tapered at both ends: what is left are the lines.
std::vector<double> Flattened(std::vector<double> v, std::span<const double> u) {
    // Least squares of v = c0 + c1 u + c2 u^2 by the normal equations, u centred to keep them sound.
    double s[5] = {}, t[3] = {};
    for (std::size_t i = 0; i < v.size(); ++i) {
        double p = 1.0;
        for (int k = 0; k < 5; ++k) {
            s[k] += p;
            if (k < 3) t[k] += p * v[i];
            p *= u[i];
        }
    }
    double a[3][4] = {{s[0], s[1], s[2], t[0]}, {s[1], s[2], s[3], t[1]}, {s[2], s[3], s[4], t[2]}};
    for (int c = 0; c < 3; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 3; ++r) {
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        }
        std::swap(a[c], a[pivot]);
        if (a[c][c] == 0.0) return std::vector<double>(v.size(), 0.0);
        for (int r = 0; r < 3; ++r) {
            if (r == c) continue;
            const double f = a[r][c] / a[c][c];
            for (int k = c; k < 4; ++k) a[r][k] -= f * a[c][k];
        }
    }
    const double c0 = a[0][3] / a[0][0], c1 = a[1][3] / a[1][1], c2 = a[2][3] / a[2][2];
    const std::size_t n = v.size();
    const auto taper = static_cast<std::size_t>(TaperShare * static_cast<double>(n));
    for (std::size_t i = 0; i < n; ++i) {
        const double continuum = c0 + c1 * u[i] + c2 * u[i] * u[i];
        double value = continuum != 0.0 ? v[i] / continuum - 1.0 : 0.0;
        const std::size_t edge = std::min(i, n - 1 - i);
        if (edge < taper) value *= 0.5 * (1.0 - std::cos(std::numbers::pi * static_cast<double>(edge) / static_cast<double>(taper)));
        v[i] = value;
    }
    return v;
}

// The spectrum's value at a wavelength by the straight line between bins; NaN outside them.
double BinValue(std::span<const double> values, const BinGrid& bins, double wavelength) {
    const double at = (wavelength - bins.First) / bins.Step;
    if (!(at >= 0.0) || at > static_cast<double>(values.size() - 1)) return std::nan("");
    const auto i = std::min(static_cast<std::size_t>(at), values.size() - 2);
    const double f = at - static_cast<double>(i);
    return values[i] * (1.0 - f) + values[i + 1] * f;
}

}  // namespace

std::optional<VelocityMeasure> MeasureRadialVelocity(std::span<const double> values, const BinGrid& bins,
                                                     std::span<const ReferenceStandard> standards) {
    if (values.size() < 2) return std::nullopt;
    // The spectrum's own covered range: its first and last bins with data.
    std::size_t first = 0, last = values.size() - 1;
    while (first < values.size() && std::isnan(values[first])) ++first;
    while (last > first && std::isnan(values[last])) --last;
    if (last <= first) return std::nullopt;
    const double lag = std::ceil(MaxVelocity / SpeedOfLightKmPerS / LogStep);
    const auto maxLag = static_cast<std::ptrdiff_t>(lag);

    std::optional<VelocityMeasure> best;
    for (const ReferenceStandard& standard : standards) {
        if (standard.Spectrum == nullptr || standard.Spectrum->Values.size() < 2) continue;
        const double from = std::max(bins.Centre(first), static_cast<double>(standard.Spectrum->X0));
        const double to = std::min(bins.Centre(last), static_cast<double>(standard.Spectrum->X1));
        if (to - from < MinOverlap) continue;
        const auto n = static_cast<std::size_t>(std::floor(std::log(to / from) / LogStep)) + 1;
        std::vector<double> u(n), observed(n), model(n);
        bool holes = false;
        for (std::size_t k = 0; k < n; ++k) {
            u[k] = LogStep * static_cast<double>(k) - 0.5 * LogStep * static_cast<double>(n - 1);
            const double wavelength = from * std::exp(LogStep * static_cast<double>(k));
            observed[k] = BinValue(values, bins, wavelength);
            bool inside = false;
            model[k] = static_cast<double>(standard.Spectrum->Value(std::min<long double>(wavelength, standard.Spectrum->X1), inside));
            holes |= std::isnan(observed[k]);
        }
        if (holes) {
            // Bins without data inside the range: the line between their neighbours stands in.
            for (std::size_t k = 0; k < n; ++k) {
                if (!std::isnan(observed[k])) continue;
                std::size_t next = k;
                while (next < n && std::isnan(observed[next])) ++next;
                const double left = k > 0 ? observed[k - 1] : (next < n ? observed[next] : 0.0);
                const double right = next < n ? observed[next] : left;
                for (std::size_t j = k; j < next; ++j) {
                    const double f = static_cast<double>(j - k + 1) / static_cast<double>(next - k + 1);
                    observed[j] = left + (right - left) * f;
                }
            }
        }
        const std::vector<double> a = Flattened(std::move(observed), u);
        const std::vector<double> b = Flattened(std::move(model), u);
        double aa = 0.0, bb = 0.0;
        for (std::size_t k = 0; k < n; ++k) {
            aa += a[k] * a[k];
            bb += b[k] * b[k];
        }
        const double least = LeastLineContrast * LeastLineContrast * static_cast<double>(n);
        if (!(aa > least) || !(bb > least)) continue;
        const double norm = std::sqrt(aa * bb);
        std::vector<double> r(static_cast<std::size_t>(2 * maxLag + 1), 0.0);
        for (std::ptrdiff_t l = -maxLag; l <= maxLag; ++l) {
            double sum = 0.0;
            const auto nn = static_cast<std::ptrdiff_t>(n);
            for (std::ptrdiff_t k = std::max<std::ptrdiff_t>(0, l); k < std::min(nn, nn + l); ++k) {
                sum += a[static_cast<std::size_t>(k)] * b[static_cast<std::size_t>(k - l)];
            }
            r[static_cast<std::size_t>(l + maxLag)] = sum / norm;
        }
        const auto peak = static_cast<std::size_t>(std::max_element(r.begin(), r.end()) - r.begin());
        if (peak == 0 || peak + 1 == r.size()) continue;  // still rising at the edge: no peak within reach
        const double left = r[peak - 1], centre = r[peak], right = r[peak + 1];
        const double curvature = left - 2.0 * centre + right;
        const double offset = curvature < 0.0 ? 0.5 * (left - right) / curvature : 0.0;
        const double shift = (static_cast<double>(peak) - static_cast<double>(maxLag) + offset) * LogStep;
        if (centre >= LeastCorrelation && (!best || centre > best->Correlation)) {
            best = VelocityMeasure{SpeedOfLightKmPerS * std::expm1(shift), centre, standard.Name, standard.Atlas};
        }
    }
    return best;
}

}  // namespace classification
