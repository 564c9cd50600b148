#include "help/HelpWindow.h"

#include <algorithm>
#include <cmath>

#include "foundation/FixedText.h"
#include "foundation/TextCase.h"
#include "help/FindDialog.h"
#include "help/ReadCutLine.h"
#include "help/TextSearch.h"
#include "platform/MessageBox.h"
#include "resources/HelpCommandIds.h"

namespace help {

using namespace resources::help;

namespace {

// The client area's, where the exercise gives the window's outer size: the frame of a window
// manager is not ours to count, and the text keeps the room it had.
constexpr platform::Rect CreationRect = platform::Rect::FromSize(100, 40, 540, 440);
constexpr int TextLeft = 20;
constexpr int TextTop = 10;
constexpr int WidthMargin = 55;
constexpr int LineSpacing = 5;
constexpr int InitialScrollRange = 200;
// Scrolled to its end, the text keeps this much room after it.
constexpr int RightScrollMargin = 20;
constexpr int BottomScrollMargin = 40;
constexpr platform::Color FoundColour = platform::Rgb(255, 0, 0);

std::string Caption(std::string_view title) {
    std::string caption = foundation::CutText(title, HelpTitleLength);
    caption.erase(0, std::min(caption.find_first_not_of(' '), caption.size()));
    return caption;
}

int CountHelpWindows(const platform::Window& window) {
    int count = 0;
    for (const auto& child : window.Children()) {
        if (child->Destroyed()) continue;
        if (dynamic_cast<const HelpWindow*>(child.get()) != nullptr) ++count;
        count += CountHelpWindows(*child);
    }
    return count;
}

}  // namespace

HelpWindow::HelpWindow(platform::Window* parent, std::string_view title, std::string_view fileName, bool topicMode,
                       bool smallFont)
    : platform::Window(parent, Caption(title)),
      TopicName(foundation::ToLowerAscii(Title())),
      HelpFileName(foundation::CutText(fileName, HelpFileNameLength)),
      TopicMode(topicMode),
      SmallFont(smallFont) {
    Attr.Style = platform::StylePopup | platform::StyleCaption | platform::StyleSysMenu | platform::StyleThickFrame |
                 platform::StyleMinimizeBox | platform::StyleMaximizeBox | platform::StyleVScroll;
    Attr.Client = CreationRect;
    Attr.MenuName = "HELP_MENU";
    Attr.IconName = "ICON_1";
    // The file stays open for the first paint.
    FileOpened = file_.Open(HelpFileName) == foundation::IoSuccess;
    CreateScroller(1, 1, InitialScrollRange, InitialScrollRange);
}

bool HelpWindow::LoadLines(platform::Canvas& canvas) {
    if (!TopicMode) GetMenu()->EnableCommand(CmTopics, false);
    const platform::Font font = SelectTextFont(canvas);
    // The width follows the widest line of the whole file, whatever topic is shown.
    int widest = 0;
    std::string line;
    while (ReadCutLine(file_, line, TopicLineLength)) widest = std::max(widest, canvas.TextWidth(line));
    const int tallest = canvas.TextHeight();
    canvas.SelectFont(font);
    TextWidth = widest + WidthMargin;
    LineHeight = static_cast<std::int16_t>(tallest + LineSpacing);
    MoveWindow(platform::Rect::FromSize(CreationRect.Left, CreationRect.Top, TextWidth, CreationRect.Height()));
    file_.Close();

    Lines = LoadTopicText(HelpFileName, TopicName);
    if (Lines->Loaded) {
        TextHeight = Lines->Lines.Count() * LineHeight;
        SetScrollRanges();
        // A screen reader reads the whole topic; the scrolled view shows part of it.
        std::string text;
        Lines->Lines.ResetCursor();
        while (const std::string* shown = Lines->Lines.Next()) text += *shown + "\n";
        Lines->Lines.ResetCursor();
        SetAccessibleText(text);
        return true;
    }
    platform::Beep();
    platform::MessageBox("Unable To Locate Topic\r\n\"" + TopicName + "\"\r\nIn File " + HelpFileName,
                         "Help Not Found", platform::MbIconExclamation);
    Destroy();
    return false;
}

platform::Font HelpWindow::SelectTextFont(platform::Canvas& canvas) const {
    return canvas.SelectFont(SmallFont ? platform::Font::Variable : platform::Font::System);
}

void HelpWindow::SetScrollRanges() {
    const int xUnit = std::max((LineHeight - LineSpacing) / 2, 1);
    const int yUnit = std::max(LineHeight / 2, 1);
    const int xRange = (TextWidth - Attr.Client.Width() + RightScrollMargin) / xUnit;
    const int yRange = (TextHeight - Attr.Client.Height() + BottomScrollMargin) / yUnit;
    CreateScroller(xUnit, yUnit, xRange, yRange);
    Invalidate();
}

void HelpWindow::Paint(platform::Canvas& canvas) {
    if (!Lines && FileOpened && !LoadLines(canvas)) return;
    if (!Lines || !Lines->Loaded) return;
    const platform::Font font = SelectTextFont(canvas);
    int i = 0;
    Lines->Lines.ResetCursor();
    while (const std::string* line = Lines->Lines.Next()) {
        if (i == FoundLine) {
            const platform::Color before = canvas.SetTextColor(FoundColour);
            canvas.TextOut(TextLeft, TextTop + i * LineHeight, *line);
            canvas.SetTextColor(before);
        } else {
            canvas.TextOut(TextLeft, TextTop + i * LineHeight, *line);
        }
        ++i;
    }
    canvas.SelectFont(font);
}

void HelpWindow::OnSize(int /*width*/, int /*height*/) {
    if (Lines && Lines->Loaded && !IsMinimized()) SetScrollRanges();
}

void HelpWindow::OnCommand(int command) {
    switch (command) {
        case CmFind: Find(); break;
        case CmTopics: Topics(); break;
        case CmClose: Destroy(); break;
        default: break;
    }
}

void HelpWindow::Find() {
    const SearchAction action = RunFindDialog(this, SearchText);
    if (action == SearchAction::CancelSearch || !Lines) return;
    const int start = action == SearchAction::FromTop ? 0 : FoundLine + 1;
    SearchText = foundation::ToLowerAscii(SearchText);
    const int found = FindContaining(Lines->Lines, start, SearchText, [](const std::string& s) { return s; });
    if (found < 0) {
        ReportNotFound(SearchText);
        return;
    }
    FoundLine = static_cast<std::int16_t>(found);
    Invalidate();
    ScrollTo(0, 0);
    const int last = Lines->Lines.Count() - 1;
    const int yRange = GetScroller()->YRange;
    ScrollTo(0, last > 0 ? static_cast<int>(std::lrint(static_cast<double>(FoundLine) / last * yRange)) : 0);
}

void HelpWindow::Topics() {
    const int before = HelpWindowCount(*this);
    Parent()->SendMessage(platform::MsgHelpTopics);
    // A topic chosen from the list opened a new window, which takes this one's place; a cancelled
    // list leaves this one open, however many others there are.
    if (HelpWindowCount(*this) > before) Destroy();
}

HelpWindow* OpenHelpWindow(platform::Window& parent, std::string_view title, std::string_view fileName,
                           bool topicMode, bool smallFont) {
    return parent.AddChild(std::make_unique<HelpWindow>(&parent, title, fileName, topicMode, smallFont));
}

int HelpWindowCount(const platform::Window& window) {
    const platform::Window* root = &window;
    while (root->Parent() != nullptr) root = root->Parent();
    return CountHelpWindows(*root);
}

}  // namespace help
