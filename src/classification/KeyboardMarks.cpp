// What the mouse does on the plots, from the keys: a probe moved along a trace reads it out, and
// the line for a width and its continuum marks are set where the probe stands.
#include <algorithm>

#include "classification/PlotHeight.h"
#include "classification/SpClassificationWindow.h"

namespace classification {

namespace {

// The scale of the traces, as the readout reads it back.
constexpr long double TracePixelsPerIntensity = 100.0L;
constexpr int ProbeStep = 1;
constexpr int ProbeLongStep = 10;

}  // namespace

platform::Point SpClassificationWindow::KeyProbePoint() const {
    const int baseline = KeyBand != 0 ? KeyBand : MiddleBandBottom;
    const int top = baseline == TopBandBottom ? PlotTop : baseline == MiddleBandBottom ? MiddleBandTop : BottomBandTop;
    const spectrometer::Spectrum* shown = nullptr;
    if (DisplayMode == TraceMode) {
        const int k = FirstStandardShown();
        if (baseline == MiddleBandBottom) {
            shown = Unknown.get();
        } else if (baseline == TopBandBottom) {
            shown = StandardSpectrum(k);
        } else if (!DifferenceOn) {
            shown = StandardSpectrum(k + 1);
        }
    }
    int height = 1;
    if (shown != nullptr) {
        const ColumnValues values = Sample(*shown);
        height = PlotHeight(values[static_cast<std::size_t>(KeyColumn)], TracePixelsPerIntensity);
    }
    // On the trace, kept inside its band.
    const int y = std::clamp(baseline - height, top + 1, baseline - 1);
    return platform::Point{PlotLeft + KeyColumn, y};
}

void SpClassificationWindow::MoveKeyProbe(int step) {
    const int from = KeyColumn != 0 ? KeyColumn : CursorX != 0 ? CursorX : PlotColumns / 2;
    KeyColumn = static_cast<std::int16_t>(std::clamp(from + (KeyColumn != 0 ? step : 0), 1, PlotColumns - 1));
    DrawPlots(*WindowDC);
    ShowKeyProbe();
}

void SpClassificationWindow::NextKeyBand() {
    const int band = KeyBand != 0 ? KeyBand : MiddleBandBottom;
    KeyBand = static_cast<std::int16_t>(band == TopBandBottom      ? MiddleBandBottom
                                        : band == MiddleBandBottom ? PlotBottom
                                                                   : TopBandBottom);
    if (KeyColumn == 0) KeyColumn = static_cast<std::int16_t>(CursorX != 0 ? CursorX : PlotColumns / 2);
    DrawPlots(*WindowDC);
    ShowKeyProbe();
}

void SpClassificationWindow::ShowKeyProbe() {
    if (KeyColumn == 0) return;
    const platform::Point at = KeyProbePoint();
    const int baseline = KeyBand != 0 ? KeyBand : MiddleBandBottom;
    platform::Canvas& dc = *WindowDC;
    const platform::Pen before = dc.SelectPen(GreenPen);
    dc.MoveTo(at.X, baseline);
    dc.LineTo(at.X, at.Y);
    dc.SelectPen(before);
    ClearReadouts();
    Readout(at.X, at.Y);
}

void SpClassificationWindow::OnChar(char c) {
    if (!Ready || WindowDC == nullptr) return;
    switch (c) {
        case ',': MoveKeyProbe(-ProbeStep); break;
        case '.': MoveKeyProbe(ProbeStep); break;
        case '<': MoveKeyProbe(-ProbeLongStep); break;
        case '>': MoveKeyProbe(ProbeLongStep); break;
        case 'B': NextKeyBand(); break;
        // The line for measuring, as a double click puts it; then a continuum mark, as a right
        // double click does.
        case 'L':
        case 'C':
            if (KeyColumn == 0) MoveKeyProbe(0);
            OnDoubleClick(c == 'L' ? platform::MouseButton::Left : platform::MouseButton::Right, KeyProbePoint());
            ShowKeyProbe();
            break;
        default: break;
    }
}

}  // namespace classification
