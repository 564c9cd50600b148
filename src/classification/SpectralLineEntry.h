#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace classification {

inline constexpr std::size_t LineLabelLength = 35;
inline constexpr std::size_t LineRowTextLength = 35;
inline constexpr std::size_t LineInfoFileLength = 12;

// One line of the spectral line list as the line table keeps it.
struct SpectralLineEntry {
    float Wavelength = 0.0F;
    std::string Label;
    // The wavelength with 2 decimals, three blanks and the label: the text of the table row.
    std::string RowText;
    // The help text file with information on the line; empty for none.
    std::string InfoFile;
};

// Reads wavelength 'label' 'info file'. The line is taken with at most 255 characters. An invalid
// wavelength reads as 0; missing quotes give what the field readers give.
SpectralLineEntry ParseSpectralLineEntry(std::string_view line);

}  // namespace classification
