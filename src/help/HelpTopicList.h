#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/FileNames.h"
#include "foundation/RecordList.h"

namespace help {

inline constexpr std::size_t DisplayNameLength = 65;
inline constexpr std::size_t EntryFileNameLength = 12;
// Lines of a help topic list are read with this many characters, those of other list files with
// the full text length.
inline constexpr std::size_t HelpListLineLength = 80;

// The file-name texts that open and close a group in a help topic list, in any case.
inline constexpr std::string_view GroupBeginKeyword = "begin";
inline constexpr std::string_view GroupEndKeyword = "end";

// One line of a list file: the text shown and the file it names. Both are cut to their fields as
// they come in.
class HelpTopicEntry {
public:
    HelpTopicEntry() = default;
    HelpTopicEntry(std::string_view displayName, std::string_view fileName);

    const std::string& DisplayName() const { return displayName_; }
    // A file name, or in a help topic list the "begin" of a group heading, as written.
    const std::string& FileName() const { return fileName_; }

private:
    std::string displayName_;
    std::string fileName_;
};

// A loaded list file, in file order. Loaded tells whether the file could be opened; IoResult is
// the open's result code (file not found for an empty name); SelectedIndex the index EntryAt
// fetched last.
struct HelpTopicList {
    foundation::RecordList<HelpTopicEntry> Entries;
    bool Loaded = false;
    std::int16_t IoResult = foundation::IoFileNotFound;
    std::uint16_t SelectedIndex = 0;
};

// The atlas, unknowns and saved-spectra lists are the same pairs without the group rules.
using QuotedPairEntry = HelpTopicEntry;
using QuotedPairList = HelpTopicList;

// Reads a help topic list: topics indented by 4 blanks per open group, a heading "-name-" for
// every "begin" line, no entry for an "end" line.
std::unique_ptr<HelpTopicList> LoadHelpTopicList(std::string_view name);

// Reads a list of quoted pairs: one entry per line, texts as they stand.
std::unique_ptr<QuotedPairList> LoadQuotedPairList(std::string_view name);

// The entry at a 0-based index, made the list's current record and remembered in SelectedIndex;
// null (and nothing changed) when the list is not loaded or has no such entry.
const HelpTopicEntry* EntryAt(HelpTopicList& list, std::uint16_t index);

}  // namespace help
