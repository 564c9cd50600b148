#include "classification/SpectralLineEntry.h"

#include "foundation/FieldReaders.h"
#include "foundation/FixedText.h"
#include "foundation/NumberText.h"

namespace classification {

SpectralLineEntry ParseSpectralLineEntry(std::string_view line) {
    std::string rest = foundation::CutText(line);
    SpectralLineEntry entry;
    int next = 0;
    const long double wavelength = foundation::TakeRealField(rest, next);
    entry.Wavelength = static_cast<float>(wavelength);
    foundation::RemoveUpTo(rest, next);
    entry.Label = foundation::CutText(foundation::TakeQuoted(rest, next), LineLabelLength);
    foundation::RemoveUpTo(rest, next);
    // The row shows the wavelength as read, not its single-precision copy.
    entry.RowText = foundation::CutText(foundation::RealToText(wavelength, 2) + "   " + entry.Label, LineRowTextLength);
    entry.InfoFile = foundation::CutText(foundation::TakeQuoted(rest, next), LineInfoFileLength);
    return entry;
}

}  // namespace classification
