#pragma once

#include <span>
#include <vector>

namespace classification {

// Equally spaced bins: bin i is centred on First + i x Step and Step wide.
struct BinGrid {
    double First = 0.0;
    double Step = 1.0;
    std::size_t Count = 0;

    double Centre(std::size_t i) const { return First + Step * static_cast<double>(i); }
};

// The mean of the straight lines between the samples (x ascending) over each bin: the integral of
// those lines over the bin divided by its width, so that the flux of the samples is kept, whether
// the bins are wider than the samples' spacing or narrower. A bin partly outside the samples is the
// mean over its covered part; one wholly outside is NaN. Gaps between samples are bridged by their
// straight line.
std::vector<double> RebinConservingFlux(std::span<const double> x, std::span<const double> y, const BinGrid& bins);

// The values convolved with a Gaussian of `fwhm` (in steps of the values' spacing), the kernel cut
// at four sigma and weighed again where it reaches past the ends or over NaN values.
std::vector<double> SmoothGaussian(std::span<const double> values, double fwhmInSteps);

}  // namespace classification
