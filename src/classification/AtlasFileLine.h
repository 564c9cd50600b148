#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace classification {

inline constexpr std::size_t StandardNameLength = 12;

// One standard of an atlas file: its name, a flag (0 when a spectrum file follows) and the
// spectrum file, empty when the flag is not 0.
struct AtlasFileLine {
    std::string Name;
    std::int32_t Flag = 0;
    std::string FileName;
};

// Reads 'name' flag 'file'. The line is taken with at most 255 characters; the name is cut to
// StandardNameLength. Missing or broken fields give what the field readers give: an invalid flag
// reads as 0, an unclosed quote runs to the end of the line.
AtlasFileLine ParseAtlasFileLine(std::string_view line);

}  // namespace classification
