#pragma once

#include <optional>
#include <vector>

#include "spectrometer/Spectrum.h"

namespace classification {

// How well a standard matches a spectrum once it is scaled and tilted: the spectrum is fitted as
// standard x (a + b x), x running from -1 to 1 over the range both cover, by least squares at the
// spectrum's own samples. The tilt takes up what the continuum owes to the instrument and to
// reddening, so that the lines decide.
struct SpectrumFit {
    long double Scale = 0.0L;      // a
    long double Tilt = 0.0L;       // b
    long double RmsPercent = 0.0L; // rms of the residuals, in per cent of the spectrum's mean
    int Samples = 0;
    // Observed minus fitted at each of those samples, in wavelength order: what the standard does
    // not explain, the noise of a reading among it.
    std::vector<long double> Residuals;
    // The median of the spectrum's samples there.
    long double MedianSignal = 0.0L;
};

// None when fewer than three samples of the spectrum lie in the common range, or the standard is
// zero there, or the spectrum's mean there is not above zero.
std::optional<SpectrumFit> FitStandard(const spectrometer::Spectrum& spectrum, const spectrometer::Spectrum& standard);

}  // namespace classification
