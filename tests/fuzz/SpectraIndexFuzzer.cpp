// The spectra index, and the lookups the spectrometer makes in it.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "RecordOrder.h"
#include "spectrometer/SpectraIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadAsFile(data, size, "JSpec.spi", [](const std::string& path) {
        spectrometer::SpectraIndex index;
        spectrometer::LoadSpectraIndex(path, index);
        fuzz::Require(index.Loaded, "an existing file loads");
        fuzz::RequireInOrder(index);
        for (const std::int32_t code : {0, 10500, 35200, 54200, 56949, INT32_MIN, INT32_MAX}) {
            const auto entry = spectrometer::FindSpectrum(index, code);
            if (entry) fuzz::Require(entry->FileName.size() <= spectrometer::SpectrumFileNameLength, "names are cut");
        }
    });
    return 0;
}
