#include "foundation/KeyFile.h"

#include <fstream>
#include <sstream>

namespace foundation {

namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view Blanks = " \t\r";
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

}  // namespace

void ParseKeyFile(std::string_view text, KeyValues& values) {
    std::string group;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            group = close == std::string_view::npos ? std::string() : std::string(line.substr(1, close - 1));
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || group.empty()) continue;
        const std::string_view key = Trimmed(line.substr(0, equals));
        if (!key.empty()) values[group + "/" + std::string(key)] = std::string(Trimmed(line.substr(equals + 1)));
    }
}

bool ReadKeyFile(const std::string& path, KeyValues& values) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return false;
    ParseKeyFile(text.str(), values);
    return true;
}

}  // namespace foundation
