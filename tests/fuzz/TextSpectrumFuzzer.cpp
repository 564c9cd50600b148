// A text spectrum of another program, read and imported onto the exercise's samples.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "classification/SpectrumImport.h"
#include "spectrometer/MeasuredSpectrum.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadAsFile(data, size, "spectrum.txt", [](const std::string& path) {
        const spectrometer::MeasuredSpectrumRead read = spectrometer::ReadMeasuredSpectrum(path);
        fuzz::Require(read.Spectrum.has_value() != !read.Problem.empty(), "a spectrum or a reason, not both");
        if (!read.Spectrum) return;
        fuzz::Require(read.Spectrum->Wavelength.size() == read.Spectrum->Flux.size(), "a flux for each wavelength");
        const classification::ImportedSpectrum imported =
            classification::ImportSpectrum(*read.Spectrum, "spectrum", classification::ExerciseSampling{}, {});
        if (!imported.Spectrum) {
            fuzz::Require(!imported.Problem.empty(), "a refusal says why");
            return;
        }
        const spectrometer::Spectrum& s = *imported.Spectrum;
        fuzz::Require(s.X0 >= 3900.0L && s.X1 <= 4500.0L && s.N >= 1, "on the exercise's samples");
        long double brightest = 0.0L;
        for (const long double v : s.Values) {
            fuzz::Require(std::isfinite(v) && v <= 1.0L, "finite values, none above the brightest");
            brightest = std::max(brightest, v);
        }
        fuzz::Require(brightest == 1.0L, "the brightest sample is 1");
    });
    return 0;
}
