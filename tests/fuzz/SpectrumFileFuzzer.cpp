// A spectrum file, and its table read at every grid point, between them and beyond its ends.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "spectrometer/Spectrum.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadAsFile(data, size, "SPECTRUM.SPC", [](const std::string& path) {
        const spectrometer::Spectrum spectrum = spectrometer::LoadSpectrum(path);
        if (!spectrum.Loaded) return;
        fuzz::Require(spectrum.Name.size() <= 15, "the name is cut");
        fuzz::Require(spectrum.Values.size() == static_cast<std::size_t>(spectrum.N) + 1, "N + 1 values");
        bool ok = false;
        for (std::size_t i = 0; i <= spectrum.N; ++i) {
            const long double x = spectrum.X0 + static_cast<long double>(i) * spectrum.Step;
            spectrum.Value(x, ok);
            spectrum.Value(x + spectrum.Step / 3, ok);
        }
        for (const long double x : {spectrum.X1, spectrum.X0 / 2 + spectrum.X1 / 2, 0.0L, 4200.0L}) {
            spectrum.Value(x, ok);
        }
    });
    return 0;
}
