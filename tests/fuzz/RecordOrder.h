#pragma once

#include <cstdint>

#include "FuzzInput.h"
#include "foundation/RecordList.h"

namespace fuzz {

// A sorted list holds its records in its own order, every one reached forwards and backwards.
template <typename T>
void RequireInOrder(foundation::RecordList<T>& list) {
    list.ResetCursor();
    std::int32_t forwards = 0;
    const T* before = nullptr;
    for (const T* record = list.Next(); record != nullptr; before = record, record = list.Next()) {
        Require(before == nullptr || !list.Greater(*before, *record), "the records are in the list's order");
        ++forwards;
    }
    std::int32_t backwards = 0;
    list.GoLast();
    for (const T* record = list.Current(); record != nullptr; record = list.Prev()) ++backwards;
    Require(forwards == list.Count() && backwards == list.Count(), "every record is linked both ways");
    list.ResetCursor();
}

}  // namespace fuzz
