#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace results {

inline constexpr std::size_t ObjectNameLength = 12;
inline constexpr std::size_t SpectralTypeLength = 12;
inline constexpr std::size_t RemarksLength = 90;
// The magnitude of an object whose magnitude nobody knows.
inline constexpr float NoMagnitude = 99.0f;

// One classification: the object, its V magnitude, the type the student gave it and remarks.
// Every text is cut to its field's capacity as it comes in (MakeRecord).
struct ClassificationRecord {
    std::string ObjectName;
    float VMag = NoMagnitude;
    std::string SpectralType;
    std::string Remarks;

    bool operator==(const ClassificationRecord&) const = default;
};

ClassificationRecord MakeRecord(std::string_view objectName, float vmag, std::string_view spectralType,
                                std::string_view remarks);

// Two decimals, no padding; empty for NoMagnitude (fields, files, the printout).
std::string MagnitudeText(float vmag);
// As MagnitudeText, but "No Mag" where no magnitude is known (the review list).
std::string ReviewMagnitudeText(float vmag);
// A decimal number, blanks before it skipped; NoMagnitude for an empty text, any other character
// (trailing blanks too) and a value no single holds.
float MagnitudeFromText(std::string_view text);

}  // namespace results
