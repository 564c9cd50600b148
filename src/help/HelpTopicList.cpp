#include "help/HelpTopicList.h"

#include <algorithm>
#include <optional>

#include "foundation/FieldReaders.h"
#include "foundation/FileNames.h"
#include "foundation/FixedText.h"
#include "foundation/TextCase.h"
#include "foundation/TextFile.h"
#include "help/ReadCutLine.h"

namespace help {

namespace {

constexpr std::size_t GroupIndentStep = 4;

struct QuotedPair {
    std::string First;
    std::string Second;
};

// The two quoted texts of a list line. The second search starts one character after the first
// text's closing quote, so texts written without a separator lose the second one.
QuotedPair TakeQuotedPair(std::string line) {
    QuotedPair pair;
    int next = 0;
    pair.First = foundation::TakeQuoted(line, next);
    foundation::RemoveUpTo(line, next);
    pair.Second = foundation::TakeQuoted(line, next);
    return pair;
}

// Indentation and group headings of a help topic list, applied line by line.
class GroupRules {
public:
    // None for an "end" line.
    std::optional<HelpTopicEntry> EntryFor(const QuotedPair& pair) {
        if (foundation::EqualsIgnoringCase(pair.Second, GroupEndKeyword)) {
            indent_.erase(0, std::min(GroupIndentStep, indent_.size()));
            return std::nullopt;
        }
        if (!foundation::EqualsIgnoringCase(pair.Second, GroupBeginKeyword)) {
            return HelpTopicEntry(indent_ + pair.First, pair.Second);
        }
        HelpTopicEntry heading(indent_ + "-" + pair.First + "-", pair.Second);
        indent_ = foundation::CutText(indent_ + std::string(GroupIndentStep, ' '), DisplayNameLength);
        return heading;
    }

private:
    std::string indent_;
};

std::unique_ptr<HelpTopicList> LoadList(std::string_view name, std::size_t lineLength, bool grouped) {
    auto list = std::make_unique<HelpTopicList>();
    if (name.empty()) return list;
    foundation::TextReader reader;
    list->IoResult = static_cast<std::int16_t>(reader.Open(name));
    list->Loaded = list->IoResult == foundation::IoSuccess;
    if (!list->Loaded) return list;

    GroupRules groups;
    std::string line;
    while (ReadCutLine(reader, line, lineLength)) {
        const QuotedPair pair = TakeQuotedPair(line);
        const std::optional<HelpTopicEntry> entry =
            grouped ? groups.EntryFor(pair) : HelpTopicEntry(pair.First, pair.Second);
        if (entry) list->Entries.InsertAfterCurrent(&*entry);
    }
    reader.Close();
    list->Entries.ResetCursor();
    return list;
}

}  // namespace

HelpTopicEntry::HelpTopicEntry(std::string_view displayName, std::string_view fileName)
    : displayName_(foundation::CutText(displayName, DisplayNameLength)),
      fileName_(foundation::CutText(fileName, EntryFileNameLength)) {}

std::unique_ptr<HelpTopicList> LoadHelpTopicList(std::string_view name) {
    return LoadList(name, HelpListLineLength, true);
}

std::unique_ptr<QuotedPairList> LoadQuotedPairList(std::string_view name) {
    return LoadList(name, foundation::MaxTextLength, false);
}

const HelpTopicEntry* EntryAt(HelpTopicList& list, std::uint16_t index) {
    if (!list.Loaded) return nullptr;
    const HelpTopicEntry* entry = list.Entries.GoTo(index);
    if (entry != nullptr) list.SelectedIndex = index;
    return entry;
}

}  // namespace help
