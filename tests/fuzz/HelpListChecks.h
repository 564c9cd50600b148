#pragma once

#include <cstdint>

#include "FuzzInput.h"
#include "help/HelpTopicList.h"

namespace fuzz {

// Every entry of a loaded list is reached by its index, with its texts cut to their fields.
inline void RequireEntriesReachable(help::HelpTopicList& list) {
    Require(list.Loaded, "an existing file loads");
    for (std::int32_t i = 0; i < list.Entries.Count() && i < 200; ++i) {
        const help::HelpTopicEntry* entry = help::EntryAt(list, static_cast<std::uint16_t>(i));
        Require(entry != nullptr, "every entry is found by its index");
        Require(entry->DisplayName().size() <= help::DisplayNameLength, "shown texts are cut");
        Require(entry->FileName().size() <= help::EntryFileNameLength, "file names are cut");
    }
    Require(help::EntryAt(list, static_cast<std::uint16_t>(list.Entries.Count())) == nullptr,
            "no entry past the last");
}

}  // namespace fuzz
