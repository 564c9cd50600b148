#include "foundation/LineBuffer.h"

namespace foundation {

void LineInit(LineBuffer& buffer, std::size_t width) {
    buffer.Length = width + 1;
    buffer.Data.assign(buffer.Length, ' ');
}

void LineBlank(LineBuffer& buffer) { buffer.Data.assign(buffer.Length, ' '); }

void LinePut(LineBuffer& buffer, std::string_view text, std::size_t pos) {
    if (pos >= buffer.Length) return;
    const std::string_view shown = text.substr(0, buffer.Length - pos);
    buffer.Data.replace(pos, shown.size(), shown);
}

}  // namespace foundation
