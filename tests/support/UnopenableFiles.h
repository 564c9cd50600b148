#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/TemporaryDirectory.h"

namespace test_support {

struct UnopenableFile {
    std::string path;
    std::int16_t ioResult;
    const char* source;
};

// The ways a data file named `name` fails to open in `dir`, with the result code each gives.
inline std::vector<UnopenableFile> UnopenableFiles(const TemporaryDirectory& dir, const std::string& name) {
    return {
        {"", 2, "an empty name counts as file not found"},
        {(dir.Path() / name).string(), 2, "file not found"},
        {(dir.Path() / "nowhere" / name).string(), 3, "path not found"},
    };
}

}  // namespace test_support
