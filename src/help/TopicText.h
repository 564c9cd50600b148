#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/FileNames.h"
#include "foundation/RecordList.h"

namespace help {

// Help text lines are shown with this many characters.
inline constexpr std::size_t TopicLineLength = 80;
// A help text file whose first line begins with this holds several topics, each under a header.
inline constexpr char TopicHeaderMark = '*';

// The lines of one topic of a help text file. Loaded tells whether the topic was found; IoResult
// is the open's result code (file not found for an empty name, success for a missing topic).
struct TopicText {
    foundation::RecordList<std::string> Lines;
    bool Loaded = false;
    std::int16_t IoResult = foundation::IoFileNotFound;
};

// Reads a topic. A single-topic file gives its lines up to the first one beginning with "*"; a
// multi-topic file the lines after the first header that contains "*" and the topic name, in
// lower case, up to the next line beginning with "*". An empty topic name reads from the start.
std::unique_ptr<TopicText> LoadTopicText(std::string_view fileName, std::string_view topicName);

}  // namespace help
