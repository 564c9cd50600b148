#pragma once

#include <string>

#include "spectrometer/MeasuredSpectrum.h"

namespace spectrometer {

// A 1-D image in the primary HDU with its wavelength axis keywords, or, when the primary HDU holds
// no image, the first table extension with wavelength and flux columns (HST CALSPEC's WAVELENGTH
// and FLUX, SDSS's loglam and flux). Table wavelengths are vacuum, as both formats give them,
// unless the file says otherwise (AIRORVAC = 'air', VACUUM = F). The object is OBJECT, else
// CALSPEC's TARGETID.
MeasuredSpectrumRead ReadFitsSpectrum(const std::string& path);

}  // namespace spectrometer
