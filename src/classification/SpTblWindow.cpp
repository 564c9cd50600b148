#include "classification/SpTblWindow.h"

#include <algorithm>
#include <cmath>

#include "foundation/FileNames.h"
#include "options/ExerciseOptions.h"
#include "classification/SpClassificationWindow.h"
#include "classification/SpectralLineEntry.h"
#include "foundation/FixedText.h"
#include "foundation/NumberText.h"
#include "foundation/TextFile.h"
#include "help/HelpCommands.h"
#include "help/ReadCutLine.h"
#include "platform/MessageBox.h"

namespace classification {

namespace {

constexpr int RowHeight = 20;
constexpr int VisibleRows = 10;
constexpr int TableWidth = 360;
constexpr int TextX = 10;
constexpr int TextRise = 19;
// A selected row is scrolled to this many rows below the top.
constexpr int RowsAboveSelection = 5;
constexpr long double MatchDistance = 2.0L;
constexpr platform::Rect WindowRect = platform::Rect::FromSize(120, 150, TableWidth, VisibleRows * RowHeight);

}  // namespace

SpTblWindow::SpTblWindow(SpClassificationWindow& owner, const std::string& listFileName)
    : platform::Window(&owner, "Spectral Line Identification"),
      Owner(&owner),
      ListFileName(foundation::CutText(listFileName, LineListNameLength)),
      HighlightBrush{false, platform::Rgb(0, 255, 255)},
      MarkerPen{platform::PenStyle::Dash, 1, platform::Rgb(255, 0, 0)} {
    Attr.Style = platform::StylePopup | platform::StyleCaption | platform::StyleSysMenu | platform::StyleVScroll |
                 platform::StyleMinimizeBox | platform::StyleDoubleClicks;
    Attr.ClassName = "SpTblWindow";
    Attr.IconName = "SPEC_ICON";
    Attr.Client = WindowRect;
    foundation::TextReader list;
    const int result = list.Open(ListFileName);
    FileOpened = result == foundation::IoSuccess;
    if (!FileOpened) {
        platform::MessageBox("Cannot Access Spectral Line List\r\n" + foundation::ResolveFileName(ListFileName) +
                                 "\r\nIOResult := " + foundation::IoResultText(result) + "\r\n\r\nExercise Will Continue.",
                             "Line Table Error", platform::MbIconInformation);
        return;
    }
    std::string line;
    int lines = 0;
    while (lines < MostTableLines && help::ReadCutLine(list, line, foundation::MaxTextLength)) ++lines;
    Count = static_cast<std::int16_t>(lines);
}

void SpTblWindow::SetupWindow() {
    SetAccessibleText("No line selected.");
    if (!FileOpened) return;
    CreateScroller(1, RowHeight, TableWidth, Count - VisibleRows);
    foundation::TextReader list;
    if (list.Open(ListFileName) != foundation::IoSuccess) {
        // The file went between counting and reading: the table shows what could be read.
        Count = 0;
        return;
    }
    std::string line;
    for (int i = 0; i < Count && help::ReadCutLine(list, line, foundation::MaxTextLength); ++i) {
        const SpectralLineEntry entry = ParseSpectralLineEntry(line);
        Wavelengths.push_back(entry.Wavelength);
        Rows.push_back(Row{entry.RowText, entry.InfoFile});
    }
    Count = static_cast<std::int16_t>(Rows.size());
    MarkerKind = MarkNone;
}

void SpTblWindow::Paint(platform::Canvas& canvas) {
    if (!FileOpened) {
        Destroy();
        return;
    }
    canvas.FillRect(platform::Rect{0, 0, TableWidth, Count * RowHeight}, platform::WhiteBrush);
    const platform::BackgroundMode mode = canvas.SetBackgroundMode(platform::BackgroundMode::Transparent);
    const platform::Pen pen = canvas.SelectPen(MarkerPen);
    for (int i = 1; i <= Count; ++i) {
        const int y = RowHeight * i;
        if (i == CurrentRow) {
            const auto rule = [&](int at) {
                canvas.MoveTo(0, at);
                canvas.LineTo(TableWidth, at);
            };
            switch (MarkerKind) {
                case MarkBelowRow: rule(y); break;
                case MarkAboveRow: rule(y - RowHeight); break;
                case MarkBoxed:
                    rule(y);
                    rule(y - RowHeight);
                    break;
                case MarkHighlight:
                    canvas.FillRect(platform::Rect{0, y - RowHeight, TableWidth - 1, y}, HighlightBrush);
                    break;
                default: break;
            }
        }
        canvas.TextOut(TextX, y - TextRise, Rows[static_cast<std::size_t>(i - 1)].RowText);
    }
    canvas.SelectPen(pen);
    canvas.SetBackgroundMode(mode);
}

LineMark SpTblWindow::NearestLine(long double x) const {
    if (Count == 0) return LineMark{0, MarkBelowRow};
    int i = std::max<int>(CurrentRow, 1);
    while (i > 1 && x < WavelengthOf(i)) --i;
    // The lines are in order of wavelength: the first one at or above x and the one before it
    // bracket the pointer.
    for (; i <= Count; ++i) {
        if (x > WavelengthOf(i)) continue;
        const long double a = std::fabs(x - WavelengthOf(i));
        const long double b = std::fabs(x - (i > 1 ? WavelengthOf(i - 1) : 0.0L));
        if (a <= b) return LineMark{i, a < MatchDistance ? MarkBoxed : MarkAboveRow};
        return LineMark{i - 1, b < MatchDistance ? MarkBoxed : MarkBelowRow};
    }
    return LineMark{Count, std::fabs(x - WavelengthOf(Count)) < MatchDistance ? MarkBoxed : MarkBelowRow};
}

int SpTblWindow::FirstShownRow() const { return GetScroller() != nullptr ? GetScroller()->YPos : 0; }

void SpTblWindow::SelectRow(int row, std::uint8_t kind) {
    if (kind == MarkerKind && row == CurrentRow) return;
    MarkerKind = kind;
    if (row <= 0 || row > Count) {
        platform::Beep();
        return;
    }
    const int delta = row - (kind == MarkAboveRow ? 1 : 0) - FirstShownRow() - RowsAboveSelection;
    CurrentRow = static_cast<std::int16_t>(row);
    SetAccessibleText("Selected line: " + Rows[static_cast<std::size_t>(row - 1)].RowText);
    Invalidate();
    if (ScrollOnSelect) {
        ScrollBy(0, delta);
    } else {
        ScrollOnSelect = true;
    }
}

bool SpTblWindow::ChooseRow(int row) {
    if (row < 1 || row > Count) {
        platform::Beep();
        return false;
    }
    // The student chose the row where it is: the table stays put. Only for this selection: choosing
    // the same row again selects nothing, and the next readout must still scroll.
    ScrollOnSelect = false;
    SelectRow(row, MarkHighlight);
    ScrollOnSelect = true;
    Owner->SetCursorWavelength(WavelengthOf(row));
    return true;
}

void SpTblWindow::ShowInformation(int row) {
    const Row& r = Rows[static_cast<std::size_t>(row - 1)];
    if (!help::ShowHelpWindow(*this, r.RowText, r.InfoFile, false, Owner->Options.SmallHelpFont)) {
        platform::Beep();
        platform::MessageBox("No Information Available For This Spectral Line", r.RowText,
                             platform::MbIconInformation);
    }
}

void SpTblWindow::OnDoubleClick(platform::MouseButton button, platform::Point at) {
    const int row = FirstShownRow() + at.Y / RowHeight + 1;
    if (ChooseRow(row) && button == platform::MouseButton::Right) ShowInformation(row);
}

void SpTblWindow::OnKey(platform::Key key) {
    switch (key) {
        case platform::Key::Up:
        case platform::Key::Down: {
            // From no row the first key marks the top row in view.
            const int step = key == platform::Key::Up ? -1 : 1;
            const int row = CurrentRow == 0 ? FirstShownRow() + 1 : std::clamp(CurrentRow + step, 1, static_cast<int>(Count));
            SelectRow(row, MarkHighlight);
            break;
        }
        case platform::Key::Return: ChooseRow(CurrentRow); break;
        // The others scroll the table, as its scroll bar does.
        default: Window::OnKey(key); break;
    }
}

void SpTblWindow::OnDestroy() {
    if (Owner != nullptr && Owner->LineTableWindow == this) Owner->LineTableWindow = nullptr;
    Owner = nullptr;
}

}  // namespace classification
