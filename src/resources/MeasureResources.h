#pragma once

#include "platform/Resources.h"

namespace resources {

// Controls of "EQ_WDTH", the result of an equivalent-width measurement.
namespace width {
inline constexpr int IdName = 101;
inline constexpr int IdLeftWavelength = 102;
inline constexpr int IdLeftIntensity = 103;
inline constexpr int IdRightWavelength = 104;
inline constexpr int IdRightIntensity = 105;
inline constexpr int IdLineWavelength = 106;
inline constexpr int IdLineIntensity = 107;
inline constexpr int IdWidth = 108;
// The width's uncertainty, "+/-" and the figure, or empty where none can be given.
inline constexpr int IdUncertainty = 109;
}  // namespace width

platform::DialogTemplate EquivalentWidthDialog();

}  // namespace resources
