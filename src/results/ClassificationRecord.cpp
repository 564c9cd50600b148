/*
 * Builds records from raw text and converts magnitudes to and from text, with NoMagnitude (99)
 * standing for an unknown value in both directions.
 */
#include "results/ClassificationRecord.h"

#include <cmath>
#include <limits>

#include "foundation/FixedText.h"
#include "foundation/NumberText.h"

namespace results {

ClassificationRecord MakeRecord(std::string_view objectName, float vmag, std::string_view spectralType,
                                std::string_view remarks) {
    return ClassificationRecord{foundation::CutText(objectName, ObjectNameLength), vmag,
                                foundation::CutText(spectralType, SpectralTypeLength),
                                foundation::CutText(remarks, RemarksLength)};
}

// Comparing floats exactly works here because 99 has an exact float value and is assigned, not
// computed; a typed 99 therefore also counts as unknown.
std::string MagnitudeText(float vmag) { return vmag == NoMagnitude ? std::string() : foundation::RealToText(vmag, 2); }

std::string ReviewMagnitudeText(float vmag) { return vmag == NoMagnitude ? std::string("No Mag") : MagnitudeText(vmag); }

float MagnitudeFromText(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return NoMagnitude;
    const std::string_view number = text.substr(first);
    if (!foundation::IsRealText(number)) return NoMagnitude;
    const long double value = foundation::TextToReal(number);
    // The range is checked before narrowing, since converting a value too large for a float is
    // undefined; isfinite is needed too because a NaN would slip past the comparison.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return NoMagnitude;
    return static_cast<float>(value);
}

}  // namespace results
