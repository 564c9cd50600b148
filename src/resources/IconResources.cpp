#include <algorithm>

#include "platform/Resources.h"

namespace platform {

namespace {

// One character a pixel: '.' is transparent; the others name the colours of `Colour`.
Color Colour(char c) {
    switch (c) {
        case 'n': return Rgb(16, 24, 80);      // night sky
        case 'w': return Rgb(255, 255, 255);
        case 'y': return Rgb(255, 224, 64);
        case 'k': return Rgb(0, 0, 0);
        case 'v': return Rgb(128, 0, 192);
        case 'b': return Rgb(0, 64, 255);
        case 'c': return Rgb(0, 192, 224);
        case 'g': return Rgb(0, 192, 0);
        case 'o': return Rgb(255, 144, 0);
        case 'r': return Rgb(224, 0, 0);
        default: return Rgb(0, 0, 0);
    }
}

IconImage FromRows(std::string name, const std::vector<std::string>& rows) {
    IconImage icon;
    icon.Name = std::move(name);
    icon.Height = static_cast<int>(rows.size());
    icon.Width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    for (const std::string& row : rows) {
        for (char c : row) {
            icon.Opaque.push_back(c != '.');
            icon.Pixels.push_back(Colour(c));
        }
    }
    return icon;
}

// The exercise's icon: a star above its spectrum.
const std::vector<std::string> Icon1 = {
    "................................",
    ".nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnnnynnnnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnnnynnnnnnnnnnnnnnn.",
    ".nnnnwnnnnnnnnnynnnnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnnnynnnnnnnnnnwnnnn.",
    ".nnnnnnnnnnnnnnynnnnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnnyyynnnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnyyyyynnnnnnnnnnnnn.",
    ".nnnnnnnnnnnyywwwyynnnnnnnnnnnn.",
    ".nnnnnnyyyyyyywwwyyyyyyynnnnnnn.",
    ".nnnnnnnnnnnyywwwyynnnnnnnnwnnn.",
    ".nnnnnnnnnnnnyyyyynnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnnyyynnnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnnnynnnnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnnnynnnnnnnnwnnnnnn.",
    ".nnnwnnnnnnnnnnynnnnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnnnynnnnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnnnynnnnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.",
    ".nnvvvvbkbbcckcgggykyyoookrrrnn.",
    ".nnvvvvbkbbcckcgggykyyoookrrrnn.",
    ".nnvvvvbkbbcckcgggykyyoookrrrnn.",
    ".nnvvvvbkbbcckcgggykyyoookrrrnn.",
    ".nnvvvvbkbbcckcgggykyyoookrrrnn.",
    ".nnvvvvbkbbcckcgggykyyoookrrrnn.",
    ".nnvvvvbkbbcckcgggykyyoookrrrnn.",
    ".nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.",
    "................................",};

// The classification windows' icon: a stellar spectrum, its trace above and its colours below,
// with the same absorption lines in both.
const std::vector<std::string> SpecIcon = {
    "................................",
    ".nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnnnnnnnnnnnnnnnnnwn.",
    ".nnnnnnnnnnnnnnnnnnnwwwwwwwwwwn.",
    ".nnnnnnnnnnwwwwwwwwwwnnnwwnnnnn.",
    ".nwwwwwwwwwwwwnnnnnwwnnnwwnnnnn.",
    ".nnnnnnwwnnnwwnnnnnwwnnnwwnnnnn.",
    ".nnnnnnwwnnnwwnnnnnwwnnnnnnnnnn.",
    ".nnnnnnwwnnnwwnnnnnwwnnnnnnnnnn.",
    ".nnnnnnwwnnnnnnnnnnwwnnnnnnnnnn.",
    ".nnnnnnwwnnnnnnnnnnwwnnnnnnnnnn.",
    ".nnnnnnwwnnnnnnnnnnnnnnnnnnnnnn.",
    ".nnnnnnwwnnnnnnnnnnnnnnnnnnnnnn.",
    ".nnnnnnwwnnnnnnnnnnnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.",
    ".nvvvvbkbbcckcgggggkyyyokooorrn.",
    ".nvvvvbkbbcckcgggggkyyyokooorrn.",
    ".nvvvvbkbbcckcgggggkyyyokooorrn.",
    ".nvvvvbkbbcckcgggggkyyyokooorrn.",
    ".nvvvvbkbbcckcgggggkyyyokooorrn.",
    ".nvvvvbkbbcckcgggggkyyyokooorrn.",
    ".nvvvvbkbbcckcgggggkyyyokooorrn.",
    ".nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.",
    ".nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn.",
    "................................",
};

}  // namespace

const std::vector<IconImage>& AllIconResources() {
    static const std::vector<IconImage> icons = {FromRows("ICON_1", Icon1), FromRows("SPEC_ICON", SpecIcon)};
    return icons;
}

const IconImage& IconResource(std::string_view name) {
    const auto& icons = AllIconResources();
    auto it = std::find_if(icons.begin(), icons.end(), [name](const IconImage& i) { return i.Name == name; });
    if (it == icons.end()) throw ResourceError("no icon resource \"" + std::string(name) + "\"");
    return *it;
}

}  // namespace platform
