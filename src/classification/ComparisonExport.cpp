#include <string>

#include "accounting/LoginRecord.h"
#include "classification/SpClassificationWindow.h"
#include "foundation/NumberText.h"
#include "foundation/TextFile.h"
#include "platform/Canvas.h"
#include "platform/ExportCommand.h"

namespace classification {

namespace {

// The figure: the caption strip, the plots, the wavelength labels and the axis title below them;
// the buttons and readouts right of and under the plots are the window's, not the figure's.
constexpr int FigureWidth = 550;
constexpr int FigureHeight = 430;

std::string Value(long double v) { return foundation::RealToText(v, 6); }

}  // namespace

void SpClassificationWindow::DrawFigure(platform::Canvas& dc) {
    dc.FillRect(platform::Rect{0, 0, dc.Width(), dc.Height()}, platform::LightGrayBrush);
    const platform::BackgroundMode mode = dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    dc.TextOut(WavelengthTitleAt.X, WavelengthTitleAt.Y, WavelengthTitle);
    dc.SetBackgroundMode(mode);
    DrawPlots(dc);
}

std::string SpClassificationWindow::ComparisonCsv() const {
    // The standard compared is the atlas' current one, the one the difference is taken with.
    const int current = AtlasWindow != nullptr ? AtlasWindow->Current : 0;
    const spectrometer::Spectrum* standard = StandardSpectrum(current);
    const std::string standardName = standard != nullptr ? AtlasWindow->StandardName(current) : std::string();
    const std::string unknownName = Unknown ? UnknownName : std::string();

    const std::string end(foundation::LineEnd);
    std::string csv = "# Unknown: " + (Unknown ? unknownName : "none") + "; Standard: " +
                      (standard != nullptr ? standardName + " (" + AtlasWindow->Title() + ")" : "none") +
                      "; view " + foundation::RealToText(ViewStart, 0) + " to " + foundation::RealToText(ViewEnd, 0) +
                      " Angstroms at zoom " + foundation::IntToText(ZoomFactor) + "X" + end;
    csv += "Wavelength (Angstroms)," + platform::CsvField(unknownName + " (unknown)") + "," +
           platform::CsvField(standardName + " (standard)") + "," +
           platform::CsvField(standardName + " minus " + unknownName) + end;
    ColumnValues unknownValues{};
    ColumnValues standardValues{};
    if (Unknown) unknownValues = Sample(*Unknown);
    if (standard != nullptr) standardValues = Sample(*standard);
    for (int i = 0; i < PlotColumns; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // A spectrum not loaded leaves its column, and the difference, empty.
        csv += foundation::RealToText(WavelengthAt(i), 2) + "," + (Unknown ? Value(unknownValues[at]) : "") + "," +
               (standard != nullptr ? Value(standardValues[at]) : "") + "," +
               (Unknown && standard != nullptr ? Value(standardValues[at] - unknownValues[at]) : "") + end;
    }
    return csv;
}

platform::ExportSource SpClassificationWindow::PlotsExport() {
    platform::ExportSource source;
    source.Width = FigureWidth;
    source.Height = FigureHeight;
    source.Title = Unknown ? UnknownName + " and its standards" : "Classify Spectra";
    source.Draw = [this](platform::Canvas& dc) { DrawFigure(dc); };
    source.Csv = [this] { return ComparisonCsv(); };
    return source;
}

void SpClassificationWindow::ExportPlots() {
    platform::ExportCommand(this, platform::ExportFileName(Login.FileStem(), Unknown ? UnknownName : "Plots", ".svg"),
                            PlotsExport());
}

}  // namespace classification
