/*
 * Resamples a spectrum onto equal bins and smooths values that are already equally spaced. Binning
 * builds a running integral of the sample lines once and takes the difference between a bin's two
 * edges, so a bin costs two searches however many samples it spans. NaN marks missing data:
 * binning writes it and smoothing leaves it in place.
 */
#include "classification/Rebinning.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace classification {
namespace {

// FWHM of a Gaussian in sigmas: sqrt(8 ln 2).
const double FwhmPerSigma = std::sqrt(8.0 * std::log(2.0));

// The integral of the sample lines from x[0] to t, for t within [x[0], x[n-1]].
class LineIntegral {
public:
    LineIntegral(std::span<const double> x, std::span<const double> y) : x_(x), y_(y), running_(x.size(), 0.0) {
        // running_[i] is the trapezoid area from x[0] to x[i]: samples (0, 0), (2, 4), (4, 4) give
        // 0, 4, 12.
        for (std::size_t i = 1; i < x.size(); ++i) running_[i] = running_[i - 1] + 0.5 * (y[i] + y[i - 1]) * (x[i] - x[i - 1]);
    }

    double To(double t) const {
        const std::size_t upper = static_cast<std::size_t>(std::upper_bound(x_.begin(), x_.end(), t) - x_.begin());
        // For t at the last x the search gives n, and the clamp brings j back to n - 2, so that j
        // + 1 is still a sample. This needs at least two samples.
        const std::size_t j = std::clamp<std::size_t>(upper, 1, x_.size() - 1) - 1;
        const double width = x_[j + 1] - x_[j];
        const double slope = width > 0.0 ? (y_[j + 1] - y_[j]) / width : 0.0;
        const double d = t - x_[j];
        return running_[j] + d * (y_[j] + 0.5 * slope * d);
    }

private:
    std::span<const double> x_, y_;
    std::vector<double> running_;
};

}  // namespace

std::vector<double> RebinConservingFlux(std::span<const double> x, std::span<const double> y, const BinGrid& bins) {
    std::vector<double> out(bins.Count, std::numeric_limits<double>::quiet_NaN());
    if (x.size() < 2 || x.size() != y.size()) return out;
    const LineIntegral integral(x, y);
    for (std::size_t i = 0; i < bins.Count; ++i) {
        // Clipped to the samples, a bin wholly outside them has high at or below low and keeps its
        // NaN.
        const double low = std::max(bins.Centre(i) - bins.Step / 2.0, x.front());
        const double high = std::min(bins.Centre(i) + bins.Step / 2.0, x.back());
        if (high > low) out[i] = (integral.To(high) - integral.To(low)) / (high - low);
    }
    return out;
}

std::vector<double> SmoothGaussian(std::span<const double> values, double fwhmInSteps) {
    std::vector<double> out(values.begin(), values.end());
    const double sigma = fwhmInSteps / FwhmPerSigma;
    if (!(sigma > 0.0)) return out;
    const auto reach = static_cast<std::ptrdiff_t>(std::ceil(4.0 * sigma));
    std::vector<double> kernel(static_cast<std::size_t>(2 * reach + 1));
    for (std::ptrdiff_t k = -reach; k <= reach; ++k) {
        kernel[static_cast<std::size_t>(k + reach)] = std::exp(-0.5 * static_cast<double>(k * k) / (sigma * sigma));
    }
    const auto n = static_cast<std::ptrdiff_t>(values.size());
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        // A gap stays a gap and is not filled from its neighbours. For the other values the centre
        // weight of 1 counts, so weight is never zero.
        if (std::isnan(values[static_cast<std::size_t>(i)])) continue;
        double sum = 0.0, weight = 0.0;
        for (std::ptrdiff_t k = std::max(-reach, -i); k <= std::min(reach, n - 1 - i); ++k) {
            const double v = values[static_cast<std::size_t>(i + k)];
            if (std::isnan(v)) continue;
            const double w = kernel[static_cast<std::size_t>(k + reach)];
            sum += w * v;
            weight += w;
        }
        out[static_cast<std::size_t>(i)] = sum / weight;
    }
    return out;
}

}  // namespace classification
