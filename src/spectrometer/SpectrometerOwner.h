#pragma once

namespace spectrometer {

// What the spectrometer needs of the main window: "&Classify Spectra" grayed while a reading is
// not saved, enabled once it is.
class SpectrometerOwner {
public:
    virtual ~SpectrometerOwner() = default;
    virtual void EnableClassifySpectra(bool enabled) = 0;
};

}  // namespace spectrometer
