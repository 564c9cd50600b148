#pragma once

#include <optional>
#include <span>
#include <string>

#include "classification/RadialVelocity.h"
#include "options/ExerciseOptions.h"
#include "spectrometer/MeasuredSpectrum.h"
#include "spectrometer/Spectrum.h"

namespace classification {

// The library's resolution: its spectra are convolved with a Gaussian of this FWHM (Angstroms).
inline constexpr double LibraryFwhm = 3.0;

// The exercise's samples: the spectrometer's range and dispersion, ends included.
struct ExerciseSampling {
    double Start = 3900.0;
    double End = 4500.0;
    std::size_t Intervals = 600;
};

// What became of a spectrum from another program.
struct ImportedSpectrum {
    std::optional<spectrometer::Spectrum> Spectrum;  // on the exercise's samples, at rest, brightest = 1
    std::string Problem;                             // why there is none; names no file
    std::optional<VelocityMeasure> Velocity;         // none without a standard to measure against
    double From = 0.0, To = 0.0;                     // the file's wavelengths in air, at rest (Angstroms)
    double ResolutionFwhm = 0.0;                     // the file's, or twice its sample spacing
    bool Smoothed = false;                           // to LibraryFwhm
    bool VacuumConverted = false;
    double LargestGap = 0.0;                         // Angstroms without samples, bridged
    std::size_t Dropped = 0;                         // samples without a wavelength, or flux NaN or 0
};

// Vacuum to air after D. C. Morton (2000, ApJS 130, 403, eq. 8, from Ciddor 1996): Angstroms,
// above 2000 A (shorter wavelengths are given in vacuum by convention and are left so).
double VacuumToAir(double vacuum);

// Samples without a wavelength or with flux NaN or exactly 0 (what writers put where there is no
// data) are dropped; vacuum wavelengths are turned to air; the samples are put in ascending order;
// the range must meet the exercise's in two of its samples at least. Then the flux is rebinned onto
// the exercise's samples keeping the flux, smoothed to the library's resolution where it is sharper,
// cross-correlated with the standards and moved to rest by the radial velocity of the best, and
// scaled to 1 at its brightest sample. `name` is the object's name when the file gives none.
ImportedSpectrum ImportSpectrum(const spectrometer::MeasuredSpectrum& measured, const std::string& name,
                                const ExerciseSampling& sampling, std::span<const ReferenceStandard> standards);

// Reads `path` as ReadMeasuredSpectrum does and imports it; an object without a name in the file
// is named by the file's name without its extension.
ImportedSpectrum ImportSpectrumFile(const std::string& path, const ExerciseSampling& sampling,
                                    std::span<const ReferenceStandard> standards);

// The options' wavelength range on the spectrometer's channels.
ExerciseSampling SamplingOf(const app::ExerciseOptions& options);

// A .SPC or .CSP file is in the program's own spectrum format and is loaded, not imported.
bool IsExerciseSpectrumFile(const std::string& path);

// Two lines for the user, joined by `lineBreak`: the object, range and treatment, and the radial
// velocity. The problem when nothing was imported.
std::string ImportSummary(const ImportedSpectrum& imported, const std::string& lineBreak);

}  // namespace classification
