// A spectrum file, and its table read at its ends, between them and beyond.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "spectrometer/Spectrum.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadAsFile(data, size, "SPECTRUM.SPC", [](const std::string& path) {
        const spectrometer::Spectrum spectrum = spectrometer::LoadSpectrum(path);
        fuzz::Require(spectrum.Loaded, "an existing file loads");
        fuzz::Require(spectrum.Name.size() <= 15, "the name is cut");
        fuzz::Require(spectrum.Values.size() == static_cast<std::size_t>(spectrum.N) + 1, "N + 1 values");
        bool ok = false;
        for (const long double x : {spectrum.X0, spectrum.X1, (spectrum.X0 + spectrum.X1) / 2, 0.0L, 4200.0L}) {
            spectrum.Value(x, ok);
        }
    });
    return 0;
}
