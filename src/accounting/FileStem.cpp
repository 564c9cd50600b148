#include "accounting/FileStem.h"

#include "accounting/LoginRecord.h"
#include "foundation/FixedText.h"

namespace accounting {

namespace {

// The stem lands in file names on any system the data may travel to, DOS included, and in the
// program's own quoted lines: the saved-spectra list and the spectrum header quote with "'".
bool SafeInFileName(char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) return false;
    return std::string_view("/\\:*?\"'<>|").find(c) == std::string_view::npos;
}

std::string SafeStem(std::string_view stem) {
    std::string safe;
    for (char c : stem) {
        if (SafeInFileName(c)) safe.push_back(c);
    }
    // A leading dot would hide the file or climb out of the directory.
    safe.erase(0, safe.find_first_not_of('.'));
    return safe.empty() ? std::string(NoLogStem) : safe;
}

}  // namespace

std::string MakeFileStem(std::string_view name1, bool answeredYes) {
    if (!answeredYes || name1.empty()) return std::string(NoLogStem);
    const std::size_t lastBlank = name1.rfind(' ');
    if (lastBlank == std::string_view::npos) return SafeStem(foundation::CutText(name1, FileStemLength));
    const std::string initialAndLastWord = std::string(name1.substr(0, 1)) + std::string(name1.substr(lastBlank + 1));
    return SafeStem(foundation::CutText(initialAndLastWord, FileStemLength - 1));
}

}  // namespace accounting
