#include "classification/FileSearch.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/FileNames.h"
#include "foundation/TextCase.h"

namespace classification {

bool MatchesPattern(std::string_view name, std::string_view pattern) {
    // Greedy matching that backs up to the last "*" on a mismatch.
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || foundation::ToLowerAscii(pattern[p]) == foundation::ToLowerAscii(name[n]))) {
            ++p;
            ++n;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<std::string> SearchFiles(std::string_view pattern) {
    std::string path(pattern);
    std::replace(path.begin(), path.end(), '\\', '/');
    const std::size_t slash = path.rfind('/');
    const std::string directory =
        slash == std::string::npos ? "." : foundation::ResolveFileName(path.substr(0, slash + 1));
    const std::string filePattern = slash == std::string::npos ? path : path.substr(slash + 1);

    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code kindError;
        if (name.starts_with('.') || !it->is_regular_file(kindError)) continue;
        if (MatchesPattern(name, filePattern)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace classification
