#include <optional>
#include <vector>

#include "classification/EquivalentWidth.h"
#include "classification/SpClassificationWindow.h"
#include "classification/WidthDialog.h"
#include "foundation/NumberText.h"
#include "platform/MessageBox.h"

namespace classification {

void SpClassificationWindow::RightButtonDown(platform::Point at) {
    if (!InsidePlot(at.X, at.Y)) return;
    Locate(at.X, at.Y);
    // The difference curve cannot be marked.
    if (DifferenceOn && CurrentBand == PlotBottom) return;
    if (RightDragging) return;
    SavedCursor = platform::SetCursor(CrosshairCursor);
    RightDragging = true;
    SetCapture();
}

void SpClassificationWindow::RightButtonUp(platform::Point at) {
    if (InsidePlot(at.X, at.Y)) {
        Locate(at.X, at.Y);
        // Marks belong to one band: released in another, they go.
        if (MarkedBand != 0 && CurrentBand != MarkedBand) {
            ClearMarks();
            DrawPlots(*WindowDC);
        }
    }
    if (!RightDragging) return;
    platform::SetCursor(SavedCursor);
    RightDragging = false;
    ReleaseCapture();
}

void SpClassificationWindow::RightDoubleClick(platform::Point at) {
    if (DisplayMode != TraceMode || !InsidePlot(at.X, at.Y)) return;
    const Location where = Locate(at.X, at.Y);
    if (DifferenceOn && CurrentBand == PlotBottom) return;
    if (LineX != 0) {
        MarkedBand = CurrentBand;
        LineMarked = true;
        LineWavelength = WavelengthAt(LineX);
        const long double w = WavelengthAt(where.Column);
        const long double intensity = where.Height / 100.0L;
        const auto column = static_cast<std::int16_t>(where.Column);
        const auto height = static_cast<std::int16_t>(where.Height);
        if (where.Column < LineX) {
            LeftMarkX = column;
            LeftMarkHeight = height;
            LeftWavelength = w;
            LeftIntensity = intensity;
        } else {
            RightMarkX = column;
            RightMarkHeight = height;
            RightWavelength = w;
            RightIntensity = intensity;
        }
    }
    DrawPlots(*WindowDC);
}

void SpClassificationWindow::MeasureEquivalentWidth() {
    // A mark on the baseline is no continuum: it draws none, and the width against a continuum
    // falling to zero means nothing.
    if (!LineMarked || RightMarkX == 0 || LeftMarkX == 0 || RightMarkHeight == 0 || LeftMarkHeight == 0) {
        platform::Beep();
        platform::MessageBox("You Have Not Marked a Spectral Line for Equivalent Width Measurement!\r\n\r\n"
                             "For Help, Select \"Help\"...\"Measure Equivalent Widths\"",
                             "Line Not Marked!", platform::MbIconExclamation);
        return;
    }
    // The spectrum of the band in which the continuum was marked.
    std::string reason = "No Spectrum In Box!";
    const spectrometer::Spectrum* spectrum = nullptr;
    std::string name;
    if (MarkedBand == MiddleBandBottom) {
        spectrum = Unknown.get();
        name = UnknownName;
    } else if (AtlasWindow != nullptr) {
        const int k = FirstStandardShown();
        if (k < 1 || k > AtlasWindow->Count) {
            reason = "Index is Out Of Range.";
        } else if (MarkedBand == TopBandBottom || MarkedBand == PlotBottom) {
            const int shown = MarkedBand == TopBandBottom ? k : k + 1;
            spectrum = StandardSpectrum(shown);
            if (spectrum != nullptr) name = AtlasWindow->StandardName(shown);
        } else {
            reason = "OrigY is Not Correct.";
        }
    }
    if (spectrum == nullptr) {
        platform::Beep();
        platform::MessageBox("Cannot Calculate Equivalent Width.\r\n\r\n" + reason, "Equivalent Width Error",
                             platform::MbIconExclamation);
        return;
    }
    // Only the unknown can be a reading with noise, and its noise is judged against the standards of
    // the atlas in use; the standards are the atlas's library spectra.
    std::optional<ReadingNoise> noise;
    if (MarkedBand == MiddleBandBottom && AtlasWindow != nullptr) {
        std::vector<const spectrometer::Spectrum*> standards;
        for (int i = 1; i <= AtlasWindow->Count; ++i) standards.push_back(AtlasWindow->Standard(i));
        noise = EstimateReadingNoise(*spectrum, standards);
    }
    const WidthMeasurement m =
        MeasureWidth(*spectrum, name, ContinuumMarks{LeftWavelength, LeftIntensity, RightWavelength, RightIntensity},
                     LineWavelength, noise);
    if (!m.Converged) {
        platform::Beep();
        platform::MessageBox("Equivalent Width Integration Did Not Converge.\r\n\r\nMax Error = " +
                                 foundation::RealToScientific(m.ErrorEstimate, 8),
                             "Non-Convergence", platform::MbIconInformation);
    }
    WidthDialog(this, m.Result).Execute();
}

}  // namespace classification
