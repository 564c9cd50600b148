// The lists of quoted pairs: the atlases, the unknown spectra, the saved spectra.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "HelpListChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadAsFile(data, size, "Atlas2.lst", [](const std::string& path) {
        fuzz::RequireEntriesReachable(*help::LoadQuotedPairList(path));
    });
    return 0;
}
