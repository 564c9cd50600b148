#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/TextFile.h"
#include "help/TopicText.h"
#include "platform/Window.h"

namespace help {

inline constexpr std::size_t HelpTitleLength = 80;
inline constexpr std::size_t HelpFileNameLength = 79;
inline constexpr std::size_t SearchTextLength = 80;

// One topic of a help text file in a scrollable, resizable window of its own beside the exercise,
// with a search that shows the line found in red. The text is read at the first paint; the file
// is opened at once, so that the caller knows whether to show the window at all.
class HelpWindow : public platform::Window {
public:
    HelpWindow(platform::Window* parent, std::string_view title, std::string_view fileName, bool topicMode,
               bool smallFont);

    void Paint(platform::Canvas& canvas) override;
    void OnCommand(int command) override;
    void OnSize(int width, int height) override;

    // The caption, that is the title passed in without its leading blanks, in lower case.
    std::string TopicName;
    std::string HelpFileName;
    bool FileOpened = false;
    bool TopicMode = false;
    bool SmallFont = false;
    std::unique_ptr<TopicText> Lines;
    std::int16_t FoundLine = -1;
    std::int32_t TextWidth = 0;
    std::int32_t TextHeight = 0;
    std::int16_t LineHeight = 15;
    std::string SearchText;

private:
    // Measures the whole file, sizes the window to it and loads the topic; false when the topic
    // is not there (the window is then gone).
    bool LoadLines(platform::Canvas& canvas);
    void SetScrollRanges();
    // The small font or the window's own; returns the font selected before.
    platform::Font SelectTextFont(platform::Canvas& canvas) const;
    void Find();
    void Topics();

    foundation::TextReader file_;
};

// Creates a hidden help window as a child of `parent`; the caller shows it if its file opened.
HelpWindow* OpenHelpWindow(platform::Window& parent, std::string_view title, std::string_view fileName,
                           bool topicMode, bool smallFont);

// Help windows open anywhere in the program of `window`.
int HelpWindowCount(const platform::Window& window);

}  // namespace help
