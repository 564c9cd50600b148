#include "classification/FormatFixed.h"

#include "foundation/NumberText.h"

namespace classification {

std::string FormatFixed(long double x, int width, int decimals) {
    std::string text = foundation::RealToText(x, decimals);
    if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

}  // namespace classification
