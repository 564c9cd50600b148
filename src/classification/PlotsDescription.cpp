// The plots in words, for assistive technology: what is shown, the view, the readout, the marks.
#include <string>

#include "classification/SpClassificationWindow.h"
#include "classification/SpTblWindow.h"
#include "foundation/NumberText.h"

namespace classification {

namespace {

std::string Angstroms(long double w) { return foundation::RealToText(w, 2) + " Angstroms"; }

}  // namespace

void SpClassificationWindow::DescribePlots() {
    std::string text = Unknown ? "Unknown: " + UnknownName + "." : "No unknown spectrum loaded.";
    const int k = FirstStandardShown();
    if (AtlasWindow != nullptr && k >= 1 && k <= AtlasWindow->Count) {
        text += " Standard above: " + AtlasWindow->StandardName(k) + ".";
        if (DifferenceOn) {
            text += " Below: the difference, standard minus unknown.";
        } else if (k + 1 <= AtlasWindow->Count) {
            text += " Standard below: " + AtlasWindow->StandardName(k + 1) + ".";
        }
    }
    const char* mode = DisplayMode == TraceMode ? "Intensity traces" : DisplayMode == PhotoMode ? "Photos" : "Photos and traces";
    text += std::string(" ") + mode + " from " + Angstroms(ViewStart) + " to " + Angstroms(ViewEnd) + ", zoom " +
            std::to_string(ZoomFactor) + "X.";
    if (!ReadoutText.empty()) text += " " + ReadoutText;
    if (CursorX != 0) text += " Cursor line at " + Angstroms(WavelengthAt(CursorX)) + ".";
    if (LineMarked) {
        text += " Continuum marks:";
        if (LeftMarkX != 0) text += " left at " + Angstroms(LeftWavelength) + ",";
        if (RightMarkX != 0) text += " right at " + Angstroms(RightWavelength) + ",";
        text.back() = '.';
    }
    if (LineTableWindow != nullptr && LineTableWindow->CurrentRow > 0) {
        text += " Nearest line: " + LineTableWindow->Rows[static_cast<std::size_t>(LineTableWindow->CurrentRow - 1)].RowText;
    }
    SetAccessibleText(text);
}

}  // namespace classification
