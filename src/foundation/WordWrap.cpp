#include "foundation/WordWrap.h"

#include <algorithm>

namespace foundation {

void WrapInit(WordWrap& state, std::string_view text, std::size_t width) {
    state.Rest.assign(text);
    state.Width = width;
    state.Line.clear();
    state.BreakPos = 0;
    state.Done = false;
}

std::string WrapNextLine(WordWrap& state) {
    if (state.Width >= state.Rest.size()) {
        state.Line = state.Rest;
        state.Rest.clear();
        state.Done = true;
        return state.Line;
    }
    const std::size_t space = state.Rest.find_last_of(' ', state.Width);
    if (space == std::string::npos) {
        // No break point: cut after Width characters (at least one) and drop none.
        const std::size_t cut = std::max<std::size_t>(state.Width, 1);
        state.Line = state.Rest.substr(0, cut);
        state.BreakPos = cut - 1;
    } else {
        state.Line = state.Rest.substr(0, space);
        state.BreakPos = space;
        // A run of spaces that starts right at the limit is dropped whole.
        if (space == state.Width) {
            state.BreakPos = std::min(state.Rest.find_first_not_of(' ', space), state.Rest.size()) - 1;
        }
    }
    state.Rest.erase(0, state.BreakPos + 1);
    return state.Line;
}

}  // namespace foundation
