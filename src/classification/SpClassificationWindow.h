#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "classification/AtlasStandards.h"
#include "classification/PhotoPalette.h"
#include "classification/SpAtlasWindow.h"
#include "help/HelpTopicList.h"
#include "platform/ExportCommand.h"
#include "platform/Host.h"
#include "platform/IndicatorLamp.h"
#include "platform/Window.h"
#include "results/ResultsSet.h"
#include "spectrometer/Spectrum.h"

namespace accounting {
class LoginRecord;
}

namespace app {
struct ExerciseOptions;
}

namespace classification {

class SpTblWindow;

inline constexpr std::size_t UnknownNameLength = 12;
// Plot columns 1 .. PlotColumns lie at x = PlotLeft .. PlotLeft + PlotColumns - 1.
inline constexpr int PlotColumns = 500;
// The plots are three bands of this height, each identified by its baseline.
inline constexpr int BandHeight = 125;
inline constexpr int ClientWidth = 633;
inline constexpr int ClientHeight = 436;

// Values of DisplayMode.
inline constexpr std::uint8_t TraceMode = 0;
inline constexpr std::uint8_t PhotoMode = 1;
inline constexpr std::uint8_t CombinedMode = 2;

// The wavelength axis' title below its labels.
inline constexpr platform::Point WavelengthTitleAt{13, 410};
inline constexpr const char* WavelengthTitle = "Angstroms";

// One sample of a spectrum per plot column.
using ColumnValues = std::array<long double, PlotColumns>;

// Every rounding of the plots is to the nearest integer, halves to even.
inline int RoundToInt(long double x) { return static_cast<int>(std::lrint(x)); }

// Where the student classifies: an unknown spectrum between two standards of an atlas, as traces,
// as grayscale photos or both, with zoom, pan, readouts and the difference display. The window is
// only ever minimised; it goes when the program ends.
class SpClassificationWindow : public platform::Window, public AtlasOwner {
public:
    // rangeStart and rangeEnd are the options' wavelength range rounded to whole Angstroms; the
    // channel count of the spectrometer is part of the call but not used here.
    SpClassificationWindow(platform::Window* parent, const std::string& title, platform::Window*& ownerSlot,
                           std::int16_t rangeStart, std::int16_t rangeEnd, int channelCount, bool differenceOption,
                           bool lineTableOption, const accounting::LoginRecord& login,
                           const app::ExerciseOptions& options);

    void SetupWindow() override;
    void Paint(platform::Canvas& canvas) override;
    void OnCommand(int command) override;
    void OnButton(int id) override;
    void OnMessage(int message) override;
    void OnButtonDown(platform::MouseButton button, platform::Point at) override;
    void OnButtonUp(platform::MouseButton button, platform::Point at) override;
    void OnDoubleClick(platform::MouseButton button, platform::Point at) override;
    void OnMouseMove(platform::Point at) override;
    void OnKey(platform::Key key) override;
    // The pointer's work from the keys (KeyboardMarks.cpp): a probe on the traces, the line and
    // the continuum marks at it.
    void OnChar(char c) override;
    void OnDestroy() override;

    // The hourglass while all plots are drawn again on WindowDC.
    void Redraw() override;
    // Everything inside and around the plot area.
    void DrawPlots(platform::Canvas& dc);
    void LoadUnknown(const std::string& fileName, const std::string& displayName);
    // A spectrum of another program (FITS or text, at any path) imported as the unknown.
    void LoadOwnSpectrum(const std::string& path);
    // The export: the plots as they stand with their axis titles, the samples behind them as a
    // table, and the "Export..." command that writes either.
    void DrawFigure(platform::Canvas& dc);
    std::string ComparisonCsv() const;
    platform::ExportSource PlotsExport();
    void ExportPlots();
    // Centres a zoomed view on w and puts the cursor line there.
    void SetCursorWavelength(long double w);

    // The view a..b (Angstroms), kept inside the full range; showing the full range widens it to
    // round numbers.
    void SetView(int a, int b);
    void ZoomIn();
    void ZoomOut();
    void ResetView();
    void PanLeft();
    void PanRight();
    void ToggleDifference();
    // What must be loaded before the difference can be shown: empty when nothing is missing.
    std::string MissingForDifference() const;
    void ClearMarks();

    struct Location {
        int Column = 0;  // offset from PlotLeft, 0 .. 500
        int Height = 0;  // pixels above the band's baseline
    };
    bool InsidePlot(int x, int y) const;
    // Also makes the band under (x, y) the current one.
    Location Locate(int x, int y);
    void Readout(int x, int y);
    void ClearReadouts();

    // Continuum marks and the equivalent width.
    void RightButtonDown(platform::Point at);
    void RightButtonUp(platform::Point at);
    void RightDoubleClick(platform::Point at);
    void MeasureEquivalentWidth();
    // Where the keyboard probe stands: a column offset (0 for none) on the trace of a band.
    platform::Point KeyProbePoint() const;
    // What the plots show, for assistive technology (PlotsDescription.cpp).
    void DescribePlots();

    SpAtlasWindow* AtlasWindow = nullptr;  // a child window: destroyed with this one
    // Where the atlas window was when it was last replaced: the student's place for it.
    std::optional<platform::Point> AtlasWindowPlace;
    std::unique_ptr<help::QuotedPairList> AtlasList;
    std::unique_ptr<help::QuotedPairList> ProgramList;
    std::unique_ptr<spectrometer::Spectrum> Unknown;
    // Every standard of the atlases, read on the first import, for the radial velocity.
    std::unique_ptr<AtlasStandards> ImportStandards;
    SpTblWindow* LineTableWindow = nullptr;
    std::string UnknownName;
    results::ResultsSet Results;
    const app::ExerciseOptions& Options;
    const accounting::LoginRecord& Login;
    std::unique_ptr<help::HelpTopicList> HelpList;
    // The main window's reference to this window; null once cleared.
    platform::Window** OwnerSlot;
    long double ViewStart = 0.0L;
    long double ViewEnd = 0.0L;
    std::int16_t LabelIntervals = 0;
    long double AngstromsPerPixel = 0.0L;
    std::string ResultsFileName;
    bool ResultsFileExisted = false;
    bool ResultsLoaded = false;
    platform::Canvas* WindowDC = nullptr;
    PhotoPalette GrayPalette;
    platform::CursorKind CrosshairCursor = platform::CursorKind::Crosshair;
    platform::CursorKind SavedCursor = platform::CursorKind::Arrow;
    platform::Rect PlotClip;
    platform::Rect ClientClip;
    std::uint8_t DisplayMode = TraceMode;
    std::int16_t PlotLeft = 0;
    std::int16_t PlotRight = 0;
    std::int16_t CurrentBand = 0;
    std::int16_t CurrentBandTop = 0;
    std::int16_t MarkedBand = 0;
    std::int16_t TopBandBottom = 0;
    std::int16_t PlotTop = 0;
    std::int16_t MiddleBandBottom = 0;
    std::int16_t MiddleBandTop = 0;
    std::int16_t PlotBottom = 0;
    std::int16_t BottomBandTop = 0;
    std::int16_t LeftMarkX = 0;
    std::int16_t LeftMarkHeight = 0;
    std::int16_t RightMarkX = 0;
    std::int16_t RightMarkHeight = 0;
    long double LeftWavelength = 0.0L;
    long double LeftIntensity = 0.0L;
    long double RightWavelength = 0.0L;
    long double RightIntensity = 0.0L;
    std::int16_t ZoomFactor = 1;
    std::int16_t CursorX = 0;
    long double ZoomCenter = 0.0L;
    std::int16_t LineX = 0;
    long double LineWavelength = 0.0L;
    std::int16_t RangeStart = 0;
    std::int16_t RangeEnd = 0;
    std::optional<platform::IndicatorLamp> DifferenceLamp;
    bool DifferenceAllowed = false;
    bool DifferenceOn = false;
    bool LineTableAllowed = false;
    bool LeftDragging = false;
    bool RightDragging = false;
    bool Ready = false;
    bool LineMarked = false;
    long double CursorWavelength = 0.0L;
    long double PanFactor = 0.2L;
    std::string ReadoutText;  // the last readout, in words
    std::int16_t KeyColumn = 0;
    std::int16_t KeyBand = 0;  // the baseline of the probe's band; 0 for the unknown's
    long SpreadsheetInstance = 0;  // the program the spreadsheet command started; 0 for none
    // Also before set-up, for figures drawn of a window that is never shown.
    platform::Pen RedPen{platform::PenStyle::Solid, 1, platform::Rgb(255, 0, 0)};
    platform::Pen BluePen{platform::PenStyle::Solid, 1, platform::Rgb(0, 0, 255)};
    platform::Pen GreenPen{platform::PenStyle::Solid, 1, platform::Rgb(0, 255, 0)};

private:
    // Display mode commands 101 to 103.
    void ChooseDisplay(int command);
    void MoveKeyProbe(int step);
    void NextKeyBand();
    // After the plots were drawn: the probe shown and read out.
    void ShowKeyProbe();
    // Unknown spectra and the atlas.
    void ProgramListCommand();
    void NextOnList();
    void SavedSpectra();
    void OwnSpectrum();
    void AtlasCommand();
    void StepStandard(int step);
    // Beside this window where the screen has room, for an atlas window of this client area.
    platform::Point PlaceForAtlas(const platform::Rect& client) const;
    void OpenLineTable();
    // The nearest line marked in the line table, if it is open.
    void MarkNearestLine();
    // The results commands.
    void RecordUnknown();
    void Back();

    // The view.
    long double WavelengthAt(long double columnOffset) const { return columnOffset * AngstromsPerPixel + ViewStart; }
    int ColumnOffsetOf(long double w) const;
    // After the view moved: the cursor line follows `keep` while it stays inside, else it goes with the marks.
    void KeepCursorAt(long double keep);
    // The end of both pans: the cursor line kept at `keep` when there is one, the zoom centre in the middle.
    void FinishPan(long double keep);
    void EnableZoomedButtons(bool zoomed);

    // Drawing.
    ColumnValues Sample(const spectrometer::Spectrum& spectrum) const;
    // The standard with this number when the atlas has it loaded, else null.
    const spectrometer::Spectrum* StandardSpectrum(int k) const;
    // The upper of the two standards shown (k of the display table).
    int FirstStandardShown() const;
    void DrawIntensityCaption(platform::Canvas& dc);
    void DrawWavelengthLabels(platform::Canvas& dc);
    void DrawFrame(platform::Canvas& dc);
    void DrawTicks(platform::Canvas& dc);
    void DrawUnknown(platform::Canvas& dc);
    void DrawStandards(platform::Canvas& dc);
    void DrawDifference(platform::Canvas& dc, int k);
    void DrawStandardTrace(platform::Canvas& dc, int k, int baseline);
    void DrawStandardPhoto(platform::Canvas& dc, int k, int baseline);
    // A curve with its zero at zeroY, kept inside the band with this baseline.
    void DrawCurve(platform::Canvas& dc, const ColumnValues& values, int zeroY, int baseline);
    // The band's area inside the frame and the separator above it.
    platform::Rect BandArea(int baseline) const;
    void DrawPhoto(platform::Canvas& dc, const ColumnValues& values, int top, int bottom);
    void DrawUnknownName(platform::Canvas& dc, int y);
    void DrawCursorAndMarks(platform::Canvas& dc);
    void DrawZoomReadout(platform::Canvas& dc);
    // The intensity the readout reports at (x, y) of band location `at`.
    long double ReadoutIntensity(int y, const Location& at) const;
};

}  // namespace classification
