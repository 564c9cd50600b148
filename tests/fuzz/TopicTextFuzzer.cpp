// A help text file, read from its start and at the last topic it names.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "help/TopicText.h"

namespace {

// The text of the file's last header line, without its stars and the blanks around them.
std::string LastTopicName(std::string_view bytes) {
    std::string name;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
        const std::string_view line = bytes.substr(at, end - at);
        if (!line.empty() && line.front() == help::TopicHeaderMark) {
            const std::size_t first = line.find_first_not_of("* ");
            const std::size_t last = line.find_last_not_of("*\r ");
            name = first == std::string_view::npos || last < first ? "" : std::string(line.substr(first, last - first + 1));
        }
        at = end + 1;
    }
    return name;
}

void RequireLinesCut(help::TopicText& text) {
    fuzz::Require(text.IoResult == 0, "an existing file opens");
    for (const std::string* line = text.Lines.Next(); line != nullptr; line = text.Lines.Next()) {
        fuzz::Require(line->size() <= help::TopicLineLength, "lines are cut");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string topic = LastTopicName({reinterpret_cast<const char*>(data), size});
    fuzz::ReadAsFile(data, size, "Topics.hlp", [&](const std::string& path) {
        for (const std::string& name : {std::string(), topic}) {
            const auto text = help::LoadTopicText(path, name);
            RequireLinesCut(*text);
        }
    });
    return 0;
}
