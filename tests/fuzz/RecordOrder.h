#pragma once

#include "FuzzInput.h"
#include "foundation/RecordList.h"

namespace fuzz {

// A sorted list never holds a record that its own order puts after the next one.
template <typename T>
void RequireInOrder(foundation::RecordList<T>& list) {
    list.ResetCursor();
    const T* before = list.Next();
    for (const T* record = list.Next(); record != nullptr; before = record, record = list.Next()) {
        Require(!list.Greater(*before, *record), "the records are in the list's order");
    }
    list.ResetCursor();
}

}  // namespace fuzz
