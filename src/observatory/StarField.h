#pragma once

#include <cstddef>
#include <string>

namespace observatory {

inline constexpr std::size_t FieldFileNameLength = 12;
inline constexpr std::size_t FieldTitleLength = 20;

// One line of the star fields list: a field of the simulated sky and where its centre lies.
struct StarField {
    // The field's star file, relative to the data directory; it also names the field (any case).
    std::string FileName;
    long double RA = 0.0L;   // hours
    long double Dec = 0.0L;  // degrees
    std::string Title;
    // The telescope starts on the first field that has this set.
    bool IsStartField = false;
};

}  // namespace observatory
