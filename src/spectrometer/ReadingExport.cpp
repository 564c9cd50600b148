#include <string>
#include <vector>

#include "accounting/LoginRecord.h"
#include "options/AppSettings.h"
#include "options/ExerciseOptions.h"
#include "foundation/NumberText.h"
#include "foundation/TextFile.h"
#include "platform/ExportCommand.h"
#include "spectrometer/SpectraInstrumentPanel.h"
#include "spectrometer/SpectrometerWindow.h"
#include "spectrometer/SpectrumWriter.h"

namespace spectrometer {

std::string SpectrometerWindow::ReadingCsv() const {
    using foundation::RealToText;
    const std::string end(foundation::LineEnd);
    const std::uint8_t k = Host.TelescopeInUse();
    const std::string telescope =
        k < Options.Telescopes.size() ? Options.Telescopes[k].Name + ", " + Options.Telescopes[k].Site : "none";
    // The magnitude is told only where the window shows it: an instructor may keep it from the students.
    const std::string magnitude = !Options.ShowMagnitudes           ? "not shown"
                                  : Reading.StarMagnitude == NoMagnitude ? "none"
                                                                         : RealToText(Reading.StarMagnitude, 2);
    std::string csv = "# Object: " + (Reading.NoStar ? std::string("sky") : Reading.StarName) +
                      "; V magnitude: " + magnitude + "; Telescope: " + telescope +
                      "; Integration: " + RealToText(Reading.AccumulatedMs / 1000.0L, 1) +
                      " s; S/N: " + RealToText(Reading.StoppedSignalToNoise(), 1) + end;
    csv += "Wavelength (Angstroms),Counts,Expected sky photons,Normalised intensity" + end;
    const long double sky = static_cast<long double>(Options.BasePhotonCount) * Reading.SkyFactor * Reading.Steps;
    const std::vector<long double> normalised = NormalisedCounts(Reading.Channels, ChannelCount);
    for (int i = 0; i < ChannelCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        csv += RealToText(Options.WavelengthStart + i * Reading.Dispersion, 2) + "," +
               foundation::IntToText(Reading.Channels[at].Count) + "," + RealToText(sky, 3) + "," +
               RealToText(normalised[at], 6) + end;
    }
    return csv;
}

void SpectrometerWindow::ExportReading() {
    // Exported only after a stop, as the menu allows: then Paint draws the whole reading.
    if (!HasStoppedData) return;
    // The whole client area: the last wavelength label reaches past the white that Paint fills.
    platform::ExportSource source;
    source.Width = Settings.InstrumentScreenRect.Width();
    source.Height = Settings.InstrumentScreenRect.Height();
    source.Title = Reading.NoStar ? std::string("Reading of the sky") : "Reading of " + Reading.StarName;
    source.Draw = [this](platform::Canvas& dc) { Paint(dc); };
    source.Csv = [this] { return ReadingCsv(); };
    const std::string stem = Host.SaveSetup.LoginRef != nullptr ? Host.SaveSetup.LoginRef->FileStem() : std::string();
    platform::ExportCommand(this, platform::ExportFileName(stem, Reading.NoStar ? "Sky" : Reading.StarName, ".svg"),
                            source);
}

}  // namespace spectrometer
