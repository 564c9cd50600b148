// A help topic list, with its groups and headings.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "HelpListChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ReadAsFile(data, size, "SpecHlp.lst", [](const std::string& path) {
        fuzz::RequireEntriesReachable(*help::LoadHelpTopicList(path));
    });
    return 0;
}
