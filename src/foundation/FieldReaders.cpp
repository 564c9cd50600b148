#include "foundation/FieldReaders.h"

#include <algorithm>

#include "foundation/NumberText.h"

namespace foundation {

namespace {

// The characters of the field the number readers convert, with `next` as they describe it.
std::string_view TakeField(std::string_view text, int& next) {
    const std::size_t skipped = std::min(text.find_first_not_of(' '), text.size());
    const std::string_view rest = text.substr(skipped);
    const std::size_t space = rest.find(' ');
    if (space == std::string_view::npos) {
        next = static_cast<int>(skipped);
        return rest;
    }
    next = static_cast<int>(skipped + space + 1);
    return rest.substr(0, space);
}

// Deletes the number field just read, `next` as TakeField gave it.
void ConsumeNumber(std::string& line, int next) {
    const std::size_t start = line.find_first_not_of(' ');
    if (line.find(' ', start) == std::string::npos) {
        line.clear();
    } else {
        RemoveUpTo(line, next);
    }
}

}  // namespace

std::string TakeQuoted(std::string_view text, int& next) {
    const std::size_t open = text.find('\'');
    if (open == std::string_view::npos) {
        next = 1;
        return {};
    }
    const std::size_t close = text.find('\'', open + 1);
    if (close == std::string_view::npos) {
        next = static_cast<int>(text.size()) + 1;
        return std::string(text.substr(open + 1));
    }
    next = static_cast<int>(close) + 2;
    return std::string(text.substr(open + 1, close - open - 1));
}

long double TakeRealField(std::string_view text, int& next) { return TextToReal(TakeField(text, next)); }

std::int32_t TakeIntField(std::string_view text, int& next) { return TextToInt(TakeField(text, next)); }

void RemoveUpTo(std::string& text, int next) {
    if (next > 0) text.erase(0, static_cast<std::size_t>(next));
}

long double NextReal(std::string& line) {
    int next = 0;
    const long double value = TakeRealField(line, next);
    ConsumeNumber(line, next);
    return value;
}

std::int32_t NextInt(std::string& line) {
    int next = 0;
    const std::int32_t value = TakeIntField(line, next);
    ConsumeNumber(line, next);
    return value;
}

}  // namespace foundation
