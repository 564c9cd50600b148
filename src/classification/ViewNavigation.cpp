#include <algorithm>

#include "classification/SpClassificationWindow.h"
#include "foundation/NumberText.h"
#include "platform/Canvas.h"
#include "platform/MessageBox.h"
#include "resources/ClassifyCommandIds.h"

namespace classification {

using namespace resources::classify;

namespace {

constexpr int MostZoom = 16;
// The full range is widened to these steps when it is shown whole.
constexpr int FineStep = 10;
constexpr int CoarseStep = 100;
constexpr int AngstromsPerLabel = 100;

constexpr platform::Rect WavelengthBox{220, 410, 290, 430};
constexpr platform::Rect IntensityBox{385, 410, 435, 430};
constexpr platform::Rect BandBox{530, 410, 600, 430};
// A photo strip reads its spectrum between these heights above the band's baseline.
constexpr int PhotoLowest = 15;
constexpr int PhotoHighest = 100;

}  // namespace

int SpClassificationWindow::ColumnOffsetOf(long double w) const {
    return RoundToInt((w - ViewStart) / AngstromsPerPixel);
}

void SpClassificationWindow::SetView(int a, int b) {
    const int requested = b - a;
    if (a < RangeStart) {
        a = RangeStart;
        b = RangeStart + requested;
    } else if (b > RangeEnd) {
        b = RangeEnd;
        a = RangeEnd - requested;
    }
    const bool whole = a == RangeStart && b == RangeEnd;
    if (whole) {
        if (requested > FineStep) {
            while (a % FineStep != 0) --a;
            while (b % FineStep != 0) ++b;
            if (requested > CoarseStep) {
                while (a % CoarseStep != 0) a -= FineStep;
                while (b % CoarseStep != 0) b += FineStep;
            }
        }
        RangeStart = static_cast<std::int16_t>(a);
        RangeEnd = static_cast<std::int16_t>(b);
    }
    const int w = b - a;
    // A full range under 100 Angstroms would have no label interval at all: it gets one, labelled
    // at both ends like a zoomed view.
    LabelIntervals = whole ? static_cast<std::int16_t>(std::max(w * ZoomFactor / AngstromsPerLabel, 1)) : 1;
    ViewStart = a;
    ViewEnd = b;
    AngstromsPerPixel = static_cast<long double>(w) / PlotColumns;

    LineX = static_cast<std::int16_t>(LineWavelength != 0.0L ? ColumnOffsetOf(LineWavelength) : 0);
    LineMarked = LineMarked && LineX > 0 && LineX < PlotColumns;
    if (LineMarked) {
        LeftMarkX = static_cast<std::int16_t>(LeftWavelength != 0.0L ? ColumnOffsetOf(LeftWavelength) : 0);
        RightMarkX = static_cast<std::int16_t>(RightWavelength != 0.0L ? ColumnOffsetOf(RightWavelength) : 0);
    } else {
        LineX = LeftMarkX = LeftMarkHeight = RightMarkX = RightMarkHeight = 0;
    }
}

void SpClassificationWindow::EnableZoomedButtons(bool zoomed) {
    for (int id : {BnOut, BnPanLeft, BnPanRight}) EnableButton(id, zoomed);
}

void SpClassificationWindow::KeepCursorAt(long double keep) {
    const int p = ColumnOffsetOf(keep);
    if (p > 0 && p < PlotColumns) {
        CursorX = LineX = static_cast<std::int16_t>(p);
    } else {
        CursorX = LineX = MarkedBand = 0;
        LineMarked = false;
    }
}

void SpClassificationWindow::ZoomIn() {
    if (ZoomFactor == 1) EnableZoomedButtons(true);
    ZoomFactor = static_cast<std::int16_t>(2 * ZoomFactor);
    long double keep = 0.0L;
    if (CursorX == 0) {
        ZoomCenter = WavelengthAt(PlotColumns / 2);
    } else {
        keep = ZoomCenter = WavelengthAt(CursorX);
    }
    const long double half = (ViewEnd - ViewStart) / 4;
    SetView(RoundToInt(ZoomCenter - half), RoundToInt(ZoomCenter + half));
    // Without a cursor line `keep` lies left of any view, so the marks go too.
    KeepCursorAt(keep);
    if (CursorX == 0) ClearReadouts();
    DrawPlots(*WindowDC);
    if (ZoomFactor == MostZoom) EnableButton(BnIn, false);
}

void SpClassificationWindow::ZoomOut() {
    ZoomFactor = static_cast<std::int16_t>(ZoomFactor / 2);
    long double keep = 0.0L;
    if (CursorX != 0) keep = ZoomCenter = WavelengthAt(CursorX);
    if (ZoomFactor == 1) {
        EnableButton(BnIn, true);
        EnableZoomedButtons(false);
        SetView(RangeStart, RangeEnd);
    } else {
        const long double w = ViewEnd - ViewStart;
        SetView(RoundToInt(ZoomCenter - w), RoundToInt(ZoomCenter + w));
        if (ZoomFactor < MostZoom) EnableButton(BnIn, true);
    }
    if (keep != 0.0L) {
        CursorX = LineX = static_cast<std::int16_t>(ColumnOffsetOf(keep));
    } else {
        CursorX = 0;
    }
    if (CursorX == 0) ClearReadouts();
    DrawPlots(*WindowDC);
}

void SpClassificationWindow::ResetView() {
    EnableButton(BnIn, true);
    EnableZoomedButtons(false);
    CursorX = 0;
    LineMarked = false;
    ZoomFactor = 1;
    SetView(RangeStart, RangeEnd);
    ClearReadouts();
    DrawPlots(*WindowDC);
}

void SpClassificationWindow::FinishPan(long double keep) {
    if (CursorX != 0) KeepCursorAt(keep);
    ZoomCenter = (ViewStart + ViewEnd) / 2;
    DrawPlots(*WindowDC);
}

void SpClassificationWindow::PanLeft() {
    if (ZoomFactor == 1 || ViewStart == RangeStart) {
        platform::Beep();
        return;
    }
    const long double keep = CursorX != 0 ? WavelengthAt(CursorX) : 0.0L;
    const long double w = ViewEnd - ViewStart;
    const int s = std::max(RoundToInt(ViewStart - w * PanFactor), static_cast<int>(RangeStart));
    SetView(s, s + RoundToInt(w));
    FinishPan(keep);
}

void SpClassificationWindow::PanRight() {
    if (ZoomFactor == 1 || ViewEnd == RangeEnd) {
        platform::Beep();
        return;
    }
    const long double keep = CursorX != 0 ? WavelengthAt(CursorX) : 0.0L;
    const long double w = ViewEnd - ViewStart;
    const int e = std::min(RoundToInt(w * PanFactor + ViewEnd), static_cast<int>(RangeEnd));
    SetView(e - RoundToInt(w), e);
    FinishPan(keep);
}

void SpClassificationWindow::SetCursorWavelength(long double w) {
    if (ZoomFactor > 1) {
        ZoomCenter = w;
        const long double half = (ViewEnd - ViewStart) / 2;
        SetView(RoundToInt(w - half), RoundToInt(half + ZoomCenter));
    }
    const int p = ColumnOffsetOf(w);
    CursorX = static_cast<std::int16_t>(p > 0 && p < PlotColumns ? p : 0);
    ClearMarks();
    // The readouts told of the pointer's place, which the cursor line has left.
    ClearReadouts();
    DrawPlots(*WindowDC);
}

void SpClassificationWindow::ClearMarks() {
    LineX = CursorX;
    LineWavelength = WavelengthAt(CursorX);
    MarkedBand = 0;
    LeftMarkX = LeftMarkHeight = RightMarkX = RightMarkHeight = 0;
    LineMarked = false;
}

std::string SpClassificationWindow::MissingForDifference() const {
    std::string missing;
    if (AtlasWindow == nullptr || StandardSpectrum(AtlasWindow->Current) == nullptr) {
        missing += "\r\n    a Spectral Atlas: \"Load\"...\"Atlas of Standard Spectra\"";
    }
    if (!Unknown) missing += "\r\n    an Unknown Spectrum: \"Load\"...\"Unknown Spectrum\"";
    return missing;
}

void SpClassificationWindow::ToggleDifference() {
    // A difference without both spectra would be a title over an empty band.
    if (!DifferenceOn) {
        const std::string missing = MissingForDifference();
        if (!missing.empty()) {
            platform::Beep();
            platform::MessageBox("The Difference Display Shows the Standard Minus the Unknown Spectrum.\r\n\r\n"
                                 "Load First:" + missing,
                                 "Nothing to Compare", platform::MbOk | platform::MbIconExclamation);
            return;
        }
    }
    DifferenceOn = !DifferenceOn;
    DifferenceLamp->Switch(DifferenceOn);
    // The difference curve cannot carry continuum marks.
    if (DifferenceOn && LineMarked && MarkedBand == PlotBottom) ClearMarks();
    DrawPlots(*WindowDC);
}

bool SpClassificationWindow::InsidePlot(int x, int y) const {
    return x >= PlotLeft && x <= PlotRight && y >= PlotTop && y <= PlotBottom;
}

SpClassificationWindow::Location SpClassificationWindow::Locate(int x, int y) {
    if (y > MiddleBandBottom) {
        CurrentBand = PlotBottom;
        CurrentBandTop = BottomBandTop;
    } else if (y > TopBandBottom) {
        CurrentBand = MiddleBandBottom;
        CurrentBandTop = MiddleBandTop;
    } else {
        CurrentBand = TopBandBottom;
        CurrentBandTop = PlotTop;
    }
    return Location{x - PlotLeft, CurrentBand - y};
}

long double SpClassificationWindow::ReadoutIntensity(int y, const Location& at) const {
    const bool traceBand = DisplayMode == TraceMode || (DisplayMode == CombinedMode && y > MiddleBandBottom);
    if (traceBand) return at.Height / 100.0L;
    if (at.Height < PhotoLowest || at.Height > PhotoHighest) return 0.0L;
    const spectrometer::Spectrum* shown = nullptr;
    const int current = AtlasWindow != nullptr ? AtlasWindow->Current : 0;
    const int count = AtlasWindow != nullptr ? AtlasWindow->Count : 0;
    if (y > MiddleBandBottom) {
        shown = StandardSpectrum(std::min(current + 1, count));
    } else if (y > TopBandBottom) {
        shown = Unknown.get();
    } else {
        shown = StandardSpectrum(current == count && DisplayMode == PhotoMode ? current - 1 : current);
    }
    if (shown == nullptr) return 0.0L;
    bool ok = false;
    return shown->Value(CursorWavelength, ok);
}

void SpClassificationWindow::Readout(int x, int y) {
    if (!InsidePlot(x, y)) {
        ClearReadouts();
        return;
    }
    const Location at = Locate(x, y);
    CursorWavelength = WavelengthAt(at.Column);
    const long double intensity = ReadoutIntensity(y, at);
    platform::Canvas& dc = *WindowDC;
    const platform::BackgroundMode mode = dc.SetBackgroundMode(platform::BackgroundMode::Opaque);
    const platform::Color background = dc.SetBackgroundColor(platform::White);
    dc.TextOut(WavelengthBox.Left, WavelengthBox.Top, foundation::RealToText(CursorWavelength, 9, 2));
    dc.TextOut(IntensityBox.Left, IntensityBox.Top, foundation::RealToText(intensity, 6, 3));
    const char* band = y < TopBandBottom ? "     Top   " : y < MiddleBandBottom ? "  Center " : " Bottom ";
    dc.TextOut(BandBox.Left, BandBox.Top, band);
    dc.SetBackgroundMode(mode);
    dc.SetBackgroundColor(background);
    MarkNearestLine();
    ReadoutText = "Cursor at " + foundation::RealToText(CursorWavelength, 2) + " Angstroms, intensity " +
                  foundation::RealToText(intensity, 3) + ", " + foundation::TrimChar(band, 'B', ' ') +
                  " band.";
    DescribePlots();
}

void SpClassificationWindow::ClearReadouts() {
    for (const platform::Rect& box : {WavelengthBox, IntensityBox, BandBox}) {
        WindowDC->FillRect(box, platform::WhiteBrush);
    }
}

void SpClassificationWindow::OnButtonDown(platform::MouseButton button, platform::Point at) {
    if (button == platform::MouseButton::Right) {
        RightButtonDown(at);
        return;
    }
    if (InsidePlot(at.X, at.Y)) Locate(at.X, at.Y);
    if (!Ready || LeftDragging) return;
    Readout(at.X, at.Y);
    SavedCursor = platform::SetCursor(CrosshairCursor);
    LeftDragging = true;
    SetCapture();
}

void SpClassificationWindow::OnMouseMove(platform::Point at) {
    if (LeftDragging) Readout(at.X, at.Y);
}

void SpClassificationWindow::OnButtonUp(platform::MouseButton button, platform::Point at) {
    if (button == platform::MouseButton::Right) {
        RightButtonUp(at);
        return;
    }
    if (!LeftDragging) return;
    // Cleared first so that shorter texts leave nothing behind; the last values stay.
    ClearReadouts();
    Readout(at.X, at.Y);
    platform::SetCursor(SavedCursor);
    LeftDragging = false;
    ReleaseCapture();
    MarkNearestLine();
    if (CursorX != 0) {
        CursorX = 0;
        DrawPlots(*WindowDC);
    }
}

void SpClassificationWindow::OnDoubleClick(platform::MouseButton button, platform::Point at) {
    if (button == platform::MouseButton::Right) {
        RightDoubleClick(at);
        return;
    }
    if (!InsidePlot(at.X, at.Y)) return;
    // The chosen line for measuring: the cursor line is put on it and old marks go.
    CursorX = static_cast<std::int16_t>(Locate(at.X, at.Y).Column);
    ClearMarks();
    DrawPlots(*WindowDC);
}

void SpClassificationWindow::OnKey(platform::Key key) {
    // Keys press the buttons, and like them do nothing while grayed.
    int button = 0;
    switch (key) {
        case platform::Key::PageUp: button = BnUp; break;
        case platform::Key::PageDown: button = BnDown; break;
        case platform::Key::Plus: button = BnIn; break;
        case platform::Key::Minus: button = BnOut; break;
        case platform::Key::Left: button = BnPanLeft; break;
        case platform::Key::Right: button = BnPanRight; break;
        default: return;
    }
    if (Button(button).Enabled) OnButton(button);
}

}  // namespace classification
