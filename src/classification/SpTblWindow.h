#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Window.h"

namespace classification {

class SpClassificationWindow;

inline constexpr int MostTableLines = 200;
inline constexpr std::size_t LineListNameLength = 79;

// How the marked row of the line table is marked.
enum MarkerKinds : std::uint8_t {
    MarkBelowRow = 0,   // the wavelength lies just above this line: a rule under the row
    MarkAboveRow = 1,   // just below it: a rule over the row
    MarkBoxed = 2,      // within 2 Angstroms of it: rules over and under
    MarkNone = 3,
    MarkHighlight = 4,  // chosen by a double click in the table
};

struct LineMark {
    int Row = 0;  // 1 .. Count; 0 for none
    std::uint8_t Kind = MarkNone;
};

// "Spectral Line Identification": the lines of the line list with their wavelengths. The row of
// the line nearest to the pointer is marked while the student drags over the plots; a double
// click in the table puts the cursor line on a line, a right double click also opens its
// information text.
class SpTblWindow : public platform::Window {
public:
    // Opens the list file at once; a missing one is told here and the window closes at its first paint.
    SpTblWindow(SpClassificationWindow& owner, const std::string& listFileName);

    void SetupWindow() override;
    void Paint(platform::Canvas& canvas) override;
    void OnDoubleClick(platform::MouseButton button, platform::Point at) override;
    void OnKey(platform::Key key) override;
    void OnDestroy() override;

    // The row of the line nearest to x (Angstroms) and how to mark it.
    LineMark NearestLine(long double x) const;
    void SelectRow(int row, std::uint8_t kind);
    void SelectRow(const LineMark& mark) { SelectRow(mark.Row, mark.Kind); }

    struct Row {
        std::string RowText;
        std::string InfoFile;
    };

    SpClassificationWindow* Owner;
    std::string ListFileName;
    std::vector<Row> Rows;
    std::vector<float> Wavelengths;
    bool FileOpened = false;
    std::int16_t CurrentRow = 0;
    std::int16_t Count = 0;
    platform::Brush HighlightBrush;
    platform::Pen MarkerPen;
    bool ScrollOnSelect = true;
    std::uint8_t MarkerKind = MarkNone;

private:
    // Rows count from 1.
    long double WavelengthOf(int row) const { return Wavelengths[static_cast<std::size_t>(row - 1)]; }
    int FirstShownRow() const;
    // The double clicks and Return: the cursor line on the row's line; true when it is a row.
    bool ChooseRow(int row);
    void ShowInformation(int row);
};

}  // namespace classification
