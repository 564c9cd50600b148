#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "classification/Rebinning.h"
#include "spectrometer/Spectrum.h"

namespace classification {

inline constexpr double SpeedOfLightKmPerS = 299792.458;
// Less structure than this (rms of the spectrum divided by its continuum) is no line to correlate.
inline constexpr double LeastLineContrast = 1e-4;
// A peak lower than this is no match: stars correlate with their standard at 0.97 and more, a
// spectrum with too few samples for its lines, or of no star, at 0.3 and less.
inline constexpr double LeastCorrelation = 0.5;

// A standard to measure against, with the names it is shown by.
struct ReferenceStandard {
    std::string Name;
    std::string Atlas;
    const spectrometer::Spectrum* Spectrum = nullptr;
};

struct VelocityMeasure {
    double KmPerS = 0.0;       // positive: moving away, the lines shifted to the red
    double Correlation = 0.0;  // the peak of the normalised cross-correlation, at most 1
    std::string StandardName;   // the standard that gave it
    std::string StandardAtlas;
};

// The radial velocity of `values` (on `bins`; NaN where there is no data) by cross-correlation
// with each standard on a grid even in log wavelength, continuum and tilt divided out; the
// standard whose correlation peaks highest gives it (Tonry & Davis 1979, AJ 84, 1511). None when
// no standard with lines overlaps the spectrum by 100 Angstroms, the spectrum has no lines, or no
// peak of LeastCorrelation or more lies within 1000 km/s.
std::optional<VelocityMeasure> MeasureRadialVelocity(std::span<const double> values, const BinGrid& bins,
                                                     std::span<const ReferenceStandard> standards);

}  // namespace classification
