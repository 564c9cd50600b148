#include <algorithm>
#include <string>
#include <string_view>

#include "classification/PlotHeight.h"
#include "classification/SpClassificationWindow.h"
#include "foundation/NumberText.h"
#include "platform/Canvas.h"

namespace classification {

namespace {

using platform::Canvas;

constexpr long double PixelsPerIntensity = 100.0L;

// The intensity caption left of the plots.
constexpr platform::Rect CaptionStrip{0, 0, 30, 385};
constexpr std::string_view VerticalCaption = "Normalized Intensity";
constexpr int CaptionX = 10;
constexpr int TraceCaptionTop = 45;
constexpr int TraceCaptionStep = 15;
// The combined display has only one trace band, low down: the caption's last word beside it.
constexpr std::size_t CombinedCaptionLength = 9;
constexpr int CombinedCaptionTop = 280;
constexpr int CombinedCaptionStep = 10;

// The wavelength labels below the plots.
constexpr platform::Rect LabelStrip{10, 385, 623, 410};
constexpr int LabelLeft = 13;
constexpr int LabelY = 390;
constexpr int MostLabels = 10;
// The zoom centre's label is centred on its column and kept clear of the end labels.
constexpr int CentreLabelShift = 17;
constexpr int CentreLabelMin = 50;
constexpr int CentreLabelMax = 480;

// Tick lengths in pixels.
constexpr int ShortTick = 5;
constexpr int LongTick = 10;
constexpr int UnitTick = 15;

// Labels of a band, measured up from its baseline.
constexpr int LabelRise = 122;
constexpr int StandardNameX = 35;
constexpr int StandardTitleX = 370;
constexpr const char* StandardTitle = "Spectral Standard";
constexpr int ModeTitleX = 280;
constexpr int CharacterWidth = 8;
constexpr int NarrowestName = 160;

// Photos: a standard's strip lies between these heights above its baseline, the unknown's at fixed rows.
constexpr int PhotoTopRise = 100;
constexpr int PhotoBottomRise = 15;
constexpr int UnknownPhotoTop = 160;
constexpr int UnknownPhotoBottom = 245;
constexpr int UnknownPhotoLabelY = 138;

constexpr int DifferenceZeroY = 335;
constexpr platform::Point DifferenceTitleAt{35, 263};

constexpr int MarkTickHalfWidth = 10;

constexpr platform::Rect ZoomBox{570, 260, 600, 280};
constexpr int ZoomTextX = 575;
constexpr int WideZoomTextX = 570;
constexpr int ZoomTextY = 260;
constexpr int WidestZoom = 16;

}  // namespace

void SpClassificationWindow::DrawPlots(Canvas& dc) {
    // The gray palette needs no selecting or realising on a true-colour canvas: the photo strips
    // take their colours from it as they are drawn.
    const platform::Pen pen = dc.SelectPen(platform::Pen{});
    const platform::BackgroundMode mode = dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    DrawIntensityCaption(dc);
    DrawWavelengthLabels(dc);
    dc.SetClip(PlotClip);
    DrawFrame(dc);
    DrawTicks(dc);
    DrawUnknown(dc);
    DrawStandards(dc);
    DrawCursorAndMarks(dc);
    dc.SetClip(ClientClip);
    DrawZoomReadout(dc);
    dc.SetBackgroundMode(mode);
    dc.SelectPen(pen);
    DescribePlots();
}

void SpClassificationWindow::DrawIntensityCaption(Canvas& dc) {
    dc.FillRect(CaptionStrip, platform::LightGrayBrush);
    if (DisplayMode == TraceMode) {
        for (std::size_t i = 0; i < VerticalCaption.size(); ++i) {
            const int y = TraceCaptionTop + static_cast<int>(i) * TraceCaptionStep;
            dc.TextOut(CaptionX, y, VerticalCaption.substr(i, 1));
        }
    } else if (DisplayMode == CombinedMode) {
        const platform::Font font = dc.SelectFont(platform::Font::Variable);
        const std::string_view word = VerticalCaption.substr(VerticalCaption.size() - CombinedCaptionLength);
        for (std::size_t i = 0; i < word.size(); ++i) {
            dc.TextOut(CaptionX, CombinedCaptionTop + static_cast<int>(i) * CombinedCaptionStep, word.substr(i, 1));
        }
        dc.SelectFont(font);
    }
}

void SpClassificationWindow::DrawWavelengthLabels(Canvas& dc) {
    dc.FillRect(LabelStrip, platform::LightGrayBrush);
    const int intervals = LabelIntervals;
    int every = 1;
    while (intervals / every > MostLabels) ++every;
    const long double width = ViewEnd - ViewStart;
    for (int j = 0; j <= intervals; j += every) {
        const long double x = LabelLeft + static_cast<long double>(j) * PlotColumns / intervals;
        dc.TextOut(RoundToInt(x), LabelY, foundation::IntToText(RoundToInt(j * width / intervals + ViewStart)));
    }
    if (intervals == 1 && ZoomCenter != 0.0L) {
        const long double x = PlotLeft + (ZoomCenter - ViewStart) / AngstromsPerPixel - CentreLabelShift;
        if (x > CentreLabelMin && x < CentreLabelMax) {
            dc.TextOut(RoundToInt(x), LabelY, foundation::IntToText(RoundToInt(ZoomCenter)));
        }
    }
}

void SpClassificationWindow::DrawFrame(Canvas& dc) {
    dc.FillRect(platform::Rect{PlotLeft, PlotTop, PlotRight, PlotBottom}, platform::WhiteBrush);
    dc.MoveTo(PlotLeft, PlotTop);
    dc.LineTo(PlotRight, PlotTop);
    dc.LineTo(PlotRight, PlotBottom);
    dc.LineTo(PlotLeft, PlotBottom);
    dc.LineTo(PlotLeft, PlotTop);
    for (int y : {TopBandBottom, MiddleBandBottom}) {
        dc.MoveTo(PlotLeft, y);
        dc.LineTo(PlotRight, y);
    }
}

void SpClassificationWindow::DrawTicks(Canvas& dc) {
    const int baselines[] = {TopBandBottom, MiddleBandBottom, PlotBottom};
    // Ten ticks per label interval, the tenth one long. Each offset is worked out afresh rather
    // than summed, so that the last tick lands on the right edge exactly.
    if (LabelIntervals > 1) {
        const int ticks = 10 * LabelIntervals;
        for (int y : baselines) {
            for (int k = 1; k <= ticks; ++k) {
                const int x = RoundToInt(PlotLeft + static_cast<long double>(k) * PlotColumns / ticks);
                dc.MoveTo(x, y);
                dc.LineTo(x, y - (k % 10 == 0 ? LongTick : ShortTick));
            }
        }
    }
    // Intensity ticks every 0.1, longer at 0.5 and 1.0.
    for (int y : {PlotBottom, MiddleBandBottom, TopBandBottom}) {
        for (int n = 10; n <= 100; n += 10) {
            const int length = n == 50 ? LongTick : n == 100 ? UnitTick : ShortTick;
            dc.MoveTo(PlotLeft, y - n);
            dc.LineTo(PlotLeft + length, y - n);
        }
    }
}

ColumnValues SpClassificationWindow::Sample(const spectrometer::Spectrum& spectrum) const {
    ColumnValues values{};
    for (int i = 0; i < PlotColumns; ++i) {
        bool ok = false;
        // Value gives 0.0 where the spectrum has no data.
        values[static_cast<std::size_t>(i)] = spectrum.Value(WavelengthAt(i), ok);
    }
    return values;
}

const spectrometer::Spectrum* SpClassificationWindow::StandardSpectrum(int k) const {
    if (AtlasWindow == nullptr || k < 1 || k > AtlasWindow->Count) return nullptr;
    return AtlasWindow->Standard(k);
}

int SpClassificationWindow::FirstStandardShown() const {
    if (AtlasWindow == nullptr) return 0;
    const int k = AtlasWindow->Current;
    // Where two standards are shown, the last one is shown below the one before it.
    const bool pairShown = DisplayMode == PhotoMode || (DisplayMode == TraceMode && !DifferenceOn);
    return k == AtlasWindow->Count && pairShown ? k - 1 : k;
}

platform::Rect SpClassificationWindow::BandArea(int baseline) const {
    return platform::Rect{PlotLeft, baseline - BandHeight + 1, PlotRight + 1, baseline + 1};
}

void SpClassificationWindow::DrawCurve(Canvas& dc, const ColumnValues& values, int zeroY, int baseline) {
    // A curve that leaves its band would run over the trace and the captions of the next one.
    dc.SetClip(BandArea(baseline));
    for (int i = 0; i < PlotColumns; ++i) {
        const int y = zeroY - PlotHeight(values[static_cast<std::size_t>(i)], PixelsPerIntensity);
        if (i == 0) {
            dc.MoveTo(PlotLeft, y);
        } else {
            dc.LineTo(PlotLeft + i, y);
        }
    }
    dc.SetClip(PlotClip);
}

void SpClassificationWindow::DrawPhoto(Canvas& dc, const ColumnValues& values, int top, int bottom) {
    // Each column is a line of its gray from top to just above bottom, so every row of the strip
    // is the same: the first row is drawn and copied down, doubling the rows copied each time. Line
    // by line, the 500 columns of three strips cost more than a whole redraw may. The first column
    // lies under the frame.
    for (int i = 1; i < PlotColumns; ++i) {
        const platform::Color gray = GrayPalette.Shown(PhotoGrayLevel(values[static_cast<std::size_t>(i)]));
        dc.SetPixel(PlotLeft + i, top, gray);
    }
    const int height = bottom - top;
    for (int done = 1; done < height; done *= 2) {
        const int rows = std::min(done, height - done);
        dc.CopyFrom(dc, platform::Rect{PlotLeft + 1, top, PlotRight, top + rows}, PlotLeft + 1, top + done);
    }
}

void SpClassificationWindow::DrawUnknownName(Canvas& dc, int y) {
    const int width = std::max(CharacterWidth * static_cast<int>(UnknownName.size()), NarrowestName);
    dc.TextOut(PlotRight - width, y, UnknownName);
}

void SpClassificationWindow::DrawUnknown(Canvas& dc) {
    if (!Unknown) return;
    const ColumnValues values = Sample(*Unknown);
    if (DisplayMode == TraceMode || DisplayMode == CombinedMode) {
        const int baseline = DisplayMode == TraceMode ? MiddleBandBottom : PlotBottom;
        DrawCurve(dc, values, baseline, baseline);
        DrawUnknownName(dc, baseline - LabelRise);
        if (DisplayMode == CombinedMode) dc.TextOut(ModeTitleX, baseline - LabelRise, "Trace");
    }
    if (DisplayMode == PhotoMode || DisplayMode == CombinedMode) {
        DrawPhoto(dc, values, UnknownPhotoTop, UnknownPhotoBottom);
        DrawUnknownName(dc, UnknownPhotoLabelY);
        if (DisplayMode == CombinedMode) dc.TextOut(ModeTitleX, UnknownPhotoLabelY, "Photo");
    }
}

void SpClassificationWindow::DrawStandards(Canvas& dc) {
    const int k = FirstStandardShown();
    switch (DisplayMode) {
        case TraceMode:
            DrawStandardTrace(dc, k, TopBandBottom);
            if (DifferenceOn) {
                DrawDifference(dc, k);
            } else {
                DrawStandardTrace(dc, k + 1, PlotBottom);
            }
            break;
        case PhotoMode:
            DrawStandardPhoto(dc, k, TopBandBottom);
            DrawStandardPhoto(dc, k + 1, PlotBottom);
            break;
        default: DrawStandardPhoto(dc, k, TopBandBottom); break;
    }
}

void SpClassificationWindow::DrawStandardTrace(Canvas& dc, int k, int baseline) {
    const spectrometer::Spectrum* standard = StandardSpectrum(k);
    if (standard == nullptr) return;
    DrawCurve(dc, Sample(*standard), baseline, baseline);
    dc.TextOut(StandardNameX, baseline - LabelRise, AtlasWindow->StandardName(k));
    dc.TextOut(StandardTitleX, baseline - LabelRise, StandardTitle);
}

void SpClassificationWindow::DrawStandardPhoto(Canvas& dc, int k, int baseline) {
    const spectrometer::Spectrum* standard = StandardSpectrum(k);
    if (standard == nullptr) return;
    DrawPhoto(dc, Sample(*standard), baseline - PhotoTopRise, baseline - PhotoBottomRise);
    dc.TextOut(StandardNameX, baseline - LabelRise, AtlasWindow->StandardName(k));
    dc.TextOut(StandardTitleX, baseline - LabelRise, StandardTitle);
}

void SpClassificationWindow::DrawDifference(Canvas& dc, int k) {
    const std::string name = AtlasWindow != nullptr ? AtlasWindow->StandardName(k) : std::string();
    dc.TextOut(DifferenceTitleAt.X, DifferenceTitleAt.Y, "Difference (" + name + " minus " + UnknownName + ")");
    dc.MoveTo(PlotLeft, DifferenceZeroY);
    dc.LineTo(PlotRight, DifferenceZeroY);
    const spectrometer::Spectrum* standard = StandardSpectrum(k);
    if (standard == nullptr || !Unknown) return;
    ColumnValues difference = Sample(*standard);
    const ColumnValues unknown = Sample(*Unknown);
    for (std::size_t i = 0; i < difference.size(); ++i) difference[i] -= unknown[i];
    const platform::Pen before = dc.SelectPen(RedPen);
    DrawCurve(dc, difference, DifferenceZeroY, PlotBottom);
    dc.SelectPen(before);
}

void SpClassificationWindow::DrawCursorAndMarks(Canvas& dc) {
    const platform::Pen before = dc.SelectPen(RedPen);
    if (CursorX != 0) {
        dc.MoveTo(PlotLeft + CursorX, PlotTop);
        dc.LineTo(PlotLeft + CursorX, PlotBottom);
    }
    if (LineMarked) {
        dc.SelectPen(BluePen);
        if (CursorX == 0 && MarkedBand != 0) CurrentBand = MarkedBand;
        const int base = CurrentBand;
        // A lone mark gets a short level tick at its top; two marks are joined by the continuum.
        const auto mark = [&](int column, int height, bool alone) {
            if (column == 0) return;
            const int x = PlotLeft + column;
            dc.MoveTo(x, base);
            dc.LineTo(x, base - height);
            if (alone) {
                dc.MoveTo(x - MarkTickHalfWidth, base - height);
                dc.LineTo(x + MarkTickHalfWidth, base - height);
            }
        };
        mark(LeftMarkX, LeftMarkHeight, RightMarkHeight == 0);
        mark(RightMarkX, RightMarkHeight, LeftMarkHeight == 0);
        if (LeftMarkHeight != 0 && RightMarkHeight != 0) {
            dc.MoveTo(PlotLeft + LeftMarkX, base - LeftMarkHeight);
            dc.LineTo(PlotLeft + RightMarkX, base - RightMarkHeight);
        }
    }
    dc.SelectPen(before);
}

void SpClassificationWindow::DrawZoomReadout(Canvas& dc) {
    dc.FillRect(ZoomBox, platform::WhiteBrush);
    dc.TextOut(ZoomFactor == WidestZoom ? WideZoomTextX : ZoomTextX, ZoomTextY,
               foundation::IntToText(ZoomFactor) + "X");
}

}  // namespace classification
