#include "classification/AtlasFileLine.h"

#include "foundation/FieldReaders.h"
#include "foundation/FixedText.h"

namespace classification {

AtlasFileLine ParseAtlasFileLine(std::string_view line) {
    std::string rest = foundation::CutText(line);
    AtlasFileLine parsed;
    int next = 0;
    parsed.Name = foundation::CutText(foundation::TakeQuoted(rest, next), StandardNameLength);
    foundation::RemoveUpTo(rest, next);
    parsed.Flag = foundation::TakeIntField(rest, next);
    foundation::RemoveUpTo(rest, next);
    if (parsed.Flag == 0) parsed.FileName = foundation::TakeQuoted(rest, next);
    return parsed;
}

}  // namespace classification
