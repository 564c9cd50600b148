#include "spectrometer/SpectrometerWindow.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "options/AppSettings.h"
#include "options/ExerciseOptions.h"
#include "foundation/NumberText.h"
#include "platform/Canvas.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "resources/InstrumentIds.h"
#include "spectrometer/SpectraInstrumentPanel.h"
#include "spectrometer/SpectrumSaving.h"

namespace spectrometer {

using namespace resources::instrument;

namespace {

// Intensity 1.0, the brightest channel, stands this high above the base line.
constexpr int FullScale = 200;
// The mouse readout works over this height above the base line.
constexpr int ReadoutHeight = 240;
constexpr int ReadoutOffset = 390;  // from PlotLeft

int Round(long double x) { return static_cast<int>(std::lrint(x)); }

PhotonOptions PhotonOptionsOf(const app::ExerciseOptions& options) {
    return PhotonOptions{options.EffectiveBaseMagnitude, options.SkyMagnitude, options.WavelengthStart,
                         options.WavelengthEnd};
}

}  // namespace

SpectrometerWindow::SpectrometerWindow(platform::Window* owner, SpectraInstrumentPanel& host,
                                       const app::AppSettings& settings, const app::ExerciseOptions& options,
                                       foundation::RandomGenerator& random,
                                       const std::optional<observatory::StarRecord>& target,
                                       const std::string& libraryPath, long double slitFactor)
    : platform::Window(owner, "Reticon Spectrometer Reading"),
      Host(host),
      PlotBase(static_cast<std::int16_t>(settings.InstrumentScreenRect.Height() - 175)),
      PlotRight(static_cast<std::int16_t>(settings.InstrumentScreenRect.Width() - 10)),
      Settings(settings),
      Options(options),
      Random(random) {
    Attr.Style = platform::StylePopup | platform::StyleCaption | platform::StyleMinimizeBox;
    Attr.Client = settings.InstrumentScreenRect;
    Attr.MenuName = "SPECT_MENU";
    Attr.ClassName = ClassName;
    Attr.IconName = "ICON_1";
    // A sky reading has no star to name.
    const std::string name = target ? target->Name : std::string();
    const long double magnitude = target ? target->VMag : NoMagnitude;
    Reading.Prepare(PhotonOptionsOf(options), name, magnitude, slitFactor, LoadSpectrum(libraryPath), PlotBase);
    Random.SeedFromTime(platform::SystemClock().Now());
}

void SpectrometerWindow::SetupWindow() {
    SetAccessibleText(ObjectText() + ". No photons counted yet.");
    Reading.Poisson.OldMean = -1.0L;
    Random.SeedFromTime(platform::SystemClock().Now());
}

void SpectrometerWindow::OnCommand(int command) {
    switch (command) {
        case CmStartCount: StartCount(); break;
        case CmStopCount: StopCount(); break;
        case CmSave: Save(); break;
        case CmExportReading: ExportReading(); break;
        case CmSpectrometerReturn: Return(); break;
        default: break;
    }
}

void SpectrometerWindow::OnTimer(int id) {
    if (id == StepTimer) Step();
}

void SpectrometerWindow::SetMenuState(bool counting) {
    platform::Menu& menu = *GetMenu();
    menu.EnableCommand(CmStopCount, counting);
    // Past the S/N limit no further integration is allowed: Start/Resume stays grayed.
    menu.EnableCommand(CmStartCount, !counting && !LimitReached);
    menu.EnableCommand(CmSave, !counting);
    menu.EnableCommand(CmExportReading, !counting);
    menu.EnableCommand(CmSpectrometerReturn, !counting);
    menu.DrawMenuBar();
}

void SpectrometerWindow::StartCount() {
    if (LimitReached) return;
    SetMenuState(true);
    HasStoppedData = false;
    UnsavedCounts = true;
    Counting = true;
    // Counts not saved cannot be classified.
    Host.MainRef.EnableClassifySpectra(false);
    // The points without a line, and the object's lines.
    Paint(OwnCanvas());
    Reading.Start(Options.WavelengthStart, platform::SystemClock());
    // Below one system tick (0 and 1 ms among them) a step comes every tick.
    SetTimer(StepTimer, Options.TimerWaitMs);
}

void SpectrometerWindow::Step() {
    const StepResult result = Reading.Step(Options.BasePhotonCount, Random);
    platform::Canvas& dc = OwnCanvas();
    DrawPoints(dc);
    DrawCountTexts(dc, Reading.IntegrationSeconds(platform::SystemClock()), result.SignalToNoise);
    if (!result.LimitExceeded) return;
    LimitReached = true;
    StopCount();
    platform::Beep();
    platform::MessageBox("To Conserve Telescopic Resources,\r\nFurther Integration of This Spectrum\r\nIs Not Allowed!",
                         "S/N Exceeds 1000!", platform::MbOk | platform::MbIconStop);
}

void SpectrometerWindow::StopCount() {
    Reading.Stop(platform::SystemClock());
    Counting = false;
    SetMenuState(false);
    HasStoppedData = true;
    Tracking = false;
    KillTimer(StepTimer);
    platform::Canvas& dc = OwnCanvas();
    DrawPoints(dc);
    Paint(dc);
}

void SpectrometerWindow::DrawPoints(platform::Canvas& dc) {
    const long double scale = static_cast<long double>(FullScale) / Reading.MaxCount;
    for (int i = 0; i < ChannelCount; ++i) {
        Channel& channel = Reading.Channels[static_cast<std::size_t>(i)];
        const int x = PlotLeft + i;
        if (channel.Count > 0 && !channel.OnBlack) dc.SetPixel(x, channel.PlotY, platform::White);
        channel.PlotY = static_cast<std::int16_t>(PlotBase - Round(channel.Count * scale));
        channel.OnBlack = dc.GetPixel(x, channel.PlotY) == platform::Black;
        dc.SetPixel(x, channel.PlotY, platform::Black);
    }
}

void SpectrometerWindow::DrawObjectTexts(platform::Canvas& dc, const std::string& magnitudeLabel) {
    if (Reading.NoStar) {
        dc.TextOut(PlotLeft, PlotBase + 30, "Reading Sky");
        return;
    }
    dc.TextOut(PlotLeft, PlotBase + 30, "Object: " + Reading.StarName);
    if (Options.ShowMagnitudes) {
        dc.TextOut(PlotLeft, PlotBase + 50, magnitudeLabel + foundation::RealToText(Reading.StarMagnitude, 2));
    }
}

std::string SpectrometerWindow::ObjectText() const {
    return Reading.NoStar ? "Reading Sky" : "Object: " + Reading.StarName;
}

void SpectrometerWindow::DrawCountTexts(platform::Canvas& dc, long double seconds, long double signalToNoise) {
    const long double total = static_cast<long double>(Reading.Total);
    ShowText(dc, {PlotLeft, PlotBase + 70},
             "Photon Count: " + foundation::RealToText(total, 0) +
                 ", Per Pixel: " + foundation::RealToText(std::nearbyint(total / ChannelCount), 0),
             shownCountTexts_[0]);
    ShowText(dc, {PlotLeft, PlotBase + 90}, "Integration (Seconds): " + foundation::RealToText(seconds, 1),
             shownCountTexts_[1]);
    ShowText(dc, {PlotLeft + ReadoutOffset, PlotBase + 90}, "Signal/Noise: " + foundation::RealToText(signalToNoise, 1),
             shownCountTexts_[2]);
    SetAccessibleText(ObjectText() + ". " + shownCountTexts_[0] + ". " + shownCountTexts_[1] + ". " + shownCountTexts_[2] + ".");
}

void SpectrometerWindow::ShowText(platform::Canvas& dc, platform::Point at, const std::string& text,
                                  std::string& shown) {
    if (text == shown) return;
    dc.TextOut(at.X, at.Y, text);
    shown = text;
}

void SpectrometerWindow::DrawAxes(platform::Canvas& dc) {
    const platform::Pen pen = dc.SelectPen(platform::Pen{});
    dc.MoveTo(PlotLeft, PlotTop);
    dc.LineTo(PlotLeft, PlotBase);
    dc.LineTo(PlotRight, PlotBase);
    for (int x = PlotLeft + 10; x <= PlotRight; x += 10) {
        dc.MoveTo(x, PlotBase);
        dc.LineTo(x, PlotBase - ((x - PlotLeft) % 100 == 0 ? 10 : 5));
    }
    // One label every 100 pixels, whatever the range.
    const long double start = Options.WavelengthStart;
    const long double end = Options.WavelengthEnd;
    int k = 0;
    for (long double w = start; w <= end; w += 100.0L, ++k) {
        const int x = PlotLeft - 17 + 100 * k - (w == end ? 10 : 0);
        dc.TextOut(x, PlotBase + 5, foundation::RealToText(w, 0));
    }
    dc.TextOut(PlotLeft + 265, PlotBase + 25, "Angstroms");
    for (int y = PlotBase - 5; y >= PlotTop; y -= 5) {
        dc.MoveTo(PlotLeft, y);
        dc.LineTo(PlotLeft + ((PlotBase - y) % 50 == 0 ? 10 : 5), y);
    }
    constexpr std::string_view label = "Intensity";
    for (std::size_t j = 0; j < label.size(); ++j) {
        dc.TextOut(PlotLeft - 20, PlotTop + 58 + 17 * static_cast<int>(j), label.substr(j, 1));
    }
    dc.TextOut(PlotLeft - 25, PlotTop + 30, "1.0");
    dc.TextOut(PlotLeft - 25, PlotBase - 12, "0.0");
    dc.SelectPen(pen);
}

void SpectrometerWindow::Paint(platform::Canvas& dc) {
    const platform::Rect& screen = Settings.InstrumentScreenRect;
    shownCountTexts_ = {};
    dc.FillRect(platform::Rect{0, 0, screen.Width() - 9, screen.Height() - 10}, platform::WhiteBrush);
    DrawAxes(dc);
    if (HasStoppedData) {
        const platform::Pen pen = dc.SelectPen(platform::Pen{});
        dc.MoveTo(PlotLeft, Reading.Channels[0].PlotY);
        for (int i = 1; i < ChannelCount; ++i) dc.LineTo(PlotLeft + i, Reading.Channels[static_cast<std::size_t>(i)].PlotY);
        dc.SelectPen(pen);
        DrawObjectTexts(dc, "Apparent Magnitude: ");
        DrawCountTexts(dc, Reading.AccumulatedMs / 1000.0L, Reading.StoppedSignalToNoise());
        return;
    }
    for (int i = 0; i < ChannelCount; ++i) {
        const std::int16_t y = Reading.Channels[static_cast<std::size_t>(i)].PlotY;
        if (y < PlotBase) dc.SetPixel(PlotLeft + i, y, platform::Black);
    }
    // A repaint while counting (the window restored, uncovered) keeps what is being read in view;
    // the count lines come back with the next step.
    if (Counting) DrawObjectTexts(dc, "Apparent Magnitude (V): ");
}

void SpectrometerWindow::EraseReadout(platform::Canvas& dc) {
    dc.FillRect(platform::Rect{PlotLeft + ReadoutOffset, PlotBase + 30, Settings.InstrumentScreenRect.Width(),
                               PlotBase + 90},
                platform::WhiteBrush);
}

void SpectrometerWindow::ShowReadout(platform::Point at) {
    const int px = at.X - PlotLeft;
    const int py = PlotBase - at.Y;
    platform::Canvas& dc = OwnCanvas();
    if (px < 0 || px > ChannelCount || py < 0 || py > ReadoutHeight) {
        EraseReadout(dc);
        return;
    }
    const long double wavelength = px * Reading.Dispersion + Options.WavelengthStart;
    dc.TextOut(PlotLeft + ReadoutOffset, PlotBase + 50, "WaveLength: " + foundation::RealToText(wavelength, 6, 0));
    dc.TextOut(PlotLeft + ReadoutOffset, PlotBase + 70,
               "Intensity: " + foundation::RealToText(static_cast<long double>(py) / FullScale, 5, 3));
}

void SpectrometerWindow::OnButtonDown(platform::MouseButton button, platform::Point at) {
    if (button != platform::MouseButton::Left || !HasStoppedData || Tracking) return;
    ShowReadout(at);
    SavedCursor = platform::SetCursor(CrossCursor);
    Tracking = true;
    SetCapture();
}

void SpectrometerWindow::OnMouseMove(platform::Point at) {
    if (Tracking) ShowReadout(at);
}

void SpectrometerWindow::OnButtonUp(platform::MouseButton button, platform::Point at) {
    if (button != platform::MouseButton::Left || !Tracking) return;
    EraseReadout(OwnCanvas());
    ShowReadout(at);
    platform::SetCursor(SavedCursor);
    Tracking = false;
    ReleaseCapture();
}

bool SpectrometerWindow::Save() {
    // The questions of saving stand over the spectrometer, where the student is, not behind it: owned
    // by the instrument panel, as the exercise has it, they could open under the spectrometer window.
    SaveTarget target = Host.SaveSetup;
    target.Owner = this;
    // Sky counts carry no star's name, also when a star stood beside the slit.
    const std::string_view name = Reading.NoStar ? std::string_view() : std::string_view(Reading.StarName);
    const long double magnitude = Reading.NoStar ? NoMagnitude : Reading.StarMagnitude;
    if (!SaveSpectrum(target, name, magnitude, Reading.Channels, Reading.Dispersion)) {
        return false;
    }
    UnsavedCounts = false;
    Host.MainRef.EnableClassifySpectra(true);
    return true;
}

void SpectrometerWindow::Return() {
    if (UnsavedCounts) {
        platform::Beep();
        const int answer = platform::MessageBox(
            "You Have Not Saved the Current Spectrum!\n\rYou Cannot Classify It Unless You Save It.\r\n\r\n"
            "Do You Want To Save It Now?",
            "Spectrum Not Saved!", platform::MbYesNoCancel | platform::MbIconStop);
        // The student asked to keep the counts: a save cancelled half-way keeps the window open.
        if (answer == platform::IdYes && Save()) Destroy();
        if (answer == platform::IdNo) Destroy();
        return;
    }
    if (platform::MessageBox("Returning to Telescope Control Window", "Exit From Spectrometer", platform::MbOkCancel) ==
        platform::IdOk) {
        Destroy();
    }
}

void SpectrometerWindow::OnDestroy() {
    KillTimer(StepTimer);
    if (Tracking) {
        platform::SetCursor(SavedCursor);
        ReleaseCapture();
        Tracking = false;
    }
    Host.SpectrometerClosed();
}

}  // namespace spectrometer
