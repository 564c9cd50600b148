#include "classification/SpAtlasWindow.h"

#include <string>

#include <algorithm>

#include "options/ExerciseOptions.h"
#include "classification/AskTerminateExercise.h"
#include "classification/AtlasFileLine.h"
#include "classification/PlotHeight.h"
#include "foundation/FileNames.h"
#include "foundation/FixedText.h"
#include "help/ReadCutLine.h"
#include "platform/Host.h"
#include "platform/MessageBox.h"

namespace classification {

namespace {

constexpr int ListWidth = 270;
constexpr int TraceColumns = 250;
constexpr long double PixelsPerIntensity = 80.0L;
// The trace's zero level lies this far above the bottom of its row.
constexpr int TraceLift = 10;
// The vertical scroll bar lies outside the client area, so the outer width is the client's plus this.
constexpr int ScrollBarWidth = 16;
constexpr int NameInset = 60;
constexpr int NameRise = 20;
// Rows of the list that the client area shows: the last of them is the scroll range's end.
constexpr int VisibleRows = 4;

}  // namespace

SpAtlasWindow::SpAtlasWindow(platform::Window* parent, AtlasOwner& owner, const std::string& title,
                             long double start, long double end, const std::string& path,
                             const app::ExerciseOptions& options)
    : platform::Window(parent, title),
      AtlasFileName(foundation::CutText(path, FilePathLength)),
      owner_(owner),
      options_(options) {
    const int result = atlasFile_.Open(AtlasFileName);
    FileOpened = result == foundation::IoSuccess;
    if (FileOpened) {
        int lines = 0;
        std::string line;
        while (help::ReadCutLine(atlasFile_, line, foundation::MaxTextLength)) ++lines;
        Count = static_cast<std::int16_t>(std::min(lines, MaxStandards));
        // An empty atlas has no current standard.
        Current = Count >= 1 ? 1 : 0;
    } else {
        platform::Beep();
        AskTerminateExercise("Cannot Access Atlas File", AtlasFileName, result);
    }
    SetGeometry(start, end);
}

SpAtlasWindow::SpAtlasWindow(platform::Window* parent, AtlasOwner& owner, const std::string& title,
                             long double start, long double end, std::vector<NamedStandard> standards,
                             const app::ExerciseOptions& options)
    : platform::Window(parent, title), owner_(owner), options_(options) {
    for (NamedStandard& standard : standards) {
        if (Count == MaxStandards) break;
        const auto at = static_cast<std::size_t>(Count++);
        StandardNames[at] = foundation::CutText(standard.Name, StandardNameLength);
        Standards[at] = std::make_unique<spectrometer::Spectrum>(std::move(standard.Spectrum));
    }
    Current = Count >= 1 ? 1 : 0;
    SetGeometry(start, end);
}

void SpAtlasWindow::SetGeometry(long double start, long double end) {
    Attr.Style = platform::StylePopup | platform::StyleCaption | platform::StyleVScroll |
                 platform::StyleMinimizeBox | platform::StyleDoubleClicks;
    Attr.Client = platform::Rect::FromSize(360, 80, ListWidth, 400);
    Attr.ClassName = "SpAtlasWindow";
    Attr.IconName = "SPEC_ICON";
    StartWavelength = start;
    EndWavelength = end;
    AngstromsPerColumn = (end - start) / TraceColumns;
}

const spectrometer::Spectrum* SpAtlasWindow::Standard(int i) const {
    return i >= 1 && i <= MaxStandards ? Standards[static_cast<std::size_t>(i - 1)].get() : nullptr;
}

const std::string& SpAtlasWindow::StandardName(int i) const {
    static const std::string none;
    return i >= 1 && i <= MaxStandards ? StandardNames[static_cast<std::size_t>(i - 1)] : none;
}

void SpAtlasWindow::SetupWindow() {
    if (Count < 1) {
        SetAccessibleText("No standards.");
        return;
    }
    if (GetScroller() == nullptr) {
        CreateScroller(1, StandardRowHeight, ListWidth, Count - VisibleRows);
    }
    LoadStandards();
    DescribeCurrent();
}

void SpAtlasWindow::DescribeCurrent() {
    SetAccessibleText("Standard " + std::to_string(Current) + " of " + std::to_string(Count) + ": " +
                      StandardName(Current));
}

void SpAtlasWindow::LoadStandards() {
    atlasFile_.Rewind();
    std::string line;
    bool toldGarbled = false;
    for (std::size_t i = 0; i < static_cast<std::size_t>(Count); ++i) {
        help::ReadCutLine(atlasFile_, line, foundation::MaxTextLength);
        const AtlasFileLine parsed = ParseAtlasFileLine(line);
        // A line that names no spectrum file would be looked for as the data directory itself and
        // offer to end the exercise; it is told once, by its line, and its standard left out.
        if (parsed.Flag == 0 && parsed.FileName.empty()) {
            if (!toldGarbled) TellGarbledLine(i + 1);
            toldGarbled = true;
        } else if (!Standards[i]) {
            const std::string path = foundation::CutText(options_.DataDirectory + parsed.FileName, FilePathLength);
            auto standard = std::make_unique<spectrometer::Spectrum>(spectrometer::LoadSpectrum(path));
            if (standard->Loaded) {
                spectrometer::TellUnreadLine(path, *standard);
                Standards[i] = std::move(standard);
            } else {
                AskTerminateForSpectrum(path, *standard);
            }
        }
        StandardNames[i] = parsed.Name;
    }
}

void SpAtlasWindow::TellGarbledLine(std::size_t line) {
    platform::MessageBox("Line " + std::to_string(line) + " of the atlas file " +
                             foundation::ResolveFileName(AtlasFileName) +
                             " names no spectrum file ('name' 0 'file').\r\n\r\nThe atlas is shown without that standard.",
                         "Atlas File", platform::MbOk | platform::MbIconExclamation);
}

void SpAtlasWindow::Paint(platform::Canvas& canvas) {
    if (Count == 0) return;
    canvas.FillRect(platform::Rect{0, 0, ListWidth, Count * StandardRowHeight}, platform::WhiteBrush);
    canvas.SetBackgroundMode(platform::BackgroundMode::Transparent);
    canvas.MoveTo(0, 0);
    canvas.LineTo(ListWidth, 0);
    const int outerWidth = Attr.Client.Width() + ScrollBarWidth;
    for (int i = 1; i <= Count; ++i) {
        const int bottom = i * StandardRowHeight;
        if (i == Current) {
            canvas.FillRect(platform::Rect{0, bottom - (StandardRowHeight - 1), ListWidth - 1, bottom}, HighlightBrush);
        }
        canvas.MoveTo(0, bottom);
        canvas.LineTo(ListWidth, bottom);
        canvas.TextOut(outerWidth - NameInset, bottom - NameRise, StandardName(i));
    }
    for (int i = 1; i <= Count; ++i) {
        const spectrometer::Spectrum* standard = Standard(i);
        if (standard == nullptr) continue;
        const int base = i * StandardRowHeight - TraceLift;
        for (int r = 1; r <= TraceColumns; ++r) {
            bool ok = false;
            const long double v = standard->Value(StartWavelength + (r - 1) * AngstromsPerColumn, ok);
            const int y = base - PlotHeight(v, PixelsPerIntensity);
            if (r == 1) {
                canvas.MoveTo(1, y);
            } else {
                canvas.LineTo(r, y);
            }
        }
    }
}

void SpAtlasWindow::Select(int a) {
    if (a == Current) return;
    if (a <= 0 || a > Count) {
        platform::Beep();
        return;
    }
    platform::SetCursor(platform::CursorKind::Hourglass);
    const int top = GetScroller() != nullptr ? GetScroller()->YPos : 0;
    // Going down leaves the new standard second from the top, going up third.
    const int delta = a - top - (a > Current ? 2 : 3);
    Current = static_cast<std::int16_t>(a);
    DescribeCurrent();
    PaintWindow(OwnCanvas());
    if (ScrollOnSelect) {
        ScrollBy(0, delta);
    } else {
        ScrollOnSelect = true;
    }
    owner_.Redraw();
    platform::SetCursor(platform::CursorKind::Arrow);
}

void SpAtlasWindow::OnDoubleClick(platform::MouseButton button, platform::Point at) {
    if (button != platform::MouseButton::Left) return;
    const int top = GetScroller() != nullptr ? GetScroller()->YPos : 0;
    // The clicked row is on screen already. Select keeps the flag when it changes nothing (the
    // current row, or below the last), so it is put back here lest the next Up or Down not scroll.
    ScrollOnSelect = false;
    Select(at.Y / StandardRowHeight + top + 1);
    ScrollOnSelect = true;
}

// The keyboard's double click: Up and Down choose the standard above or below the current one;
// the other keys scroll the list.
void SpAtlasWindow::OnKey(platform::Key key) {
    if (key == platform::Key::Up) {
        Select(Current - 1);
    } else if (key == platform::Key::Down) {
        Select(Current + 1);
    } else {
        platform::Window::OnKey(key);
    }
}

}  // namespace classification
