#pragma once

#include <cstdint>
#include <string>

#include "foundation/RecordList.h"
#include "foundation/TextCase.h"

namespace help {

// The first record from `start` on whose text, in lower case, contains `lowerText`; -1 for none.
// The list's cursor is left on the match, or on the last record when nothing matched.
template <typename T, typename TextOf>
int FindContaining(foundation::RecordList<T>& list, int start, const std::string& lowerText, TextOf textOf) {
    for (int i = start; i <= list.LastIndex(); ++i) {
        const T* record = list.GoTo(static_cast<std::uint16_t>(i));
        if (record != nullptr && foundation::ToLowerAscii(textOf(*record)).find(lowerText) != std::string::npos) {
            return i;
        }
    }
    return -1;
}

// A search that found nothing: the beep and "No Match".
void ReportNotFound(const std::string& searchText);

}  // namespace help
