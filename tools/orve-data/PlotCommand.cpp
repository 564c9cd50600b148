#include "PlotCommand.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "accounting/LoginRecord.h"
#include "classification/SpAtlasWindow.h"
#include "classification/SpClassificationWindow.h"
#include "foundation/FixedText.h"
#include "foundation/TextFile.h"
#include "options/ExerciseOptions.h"
#include "platform/ExportCommand.h"
#include "spectrometer/Channel.h"
#include "spectrometer/Spectrum.h"

namespace orvedata {
namespace {

// The name the window shows for a spectrum: the one of its header line, else its file's stem.
std::string ShownName(const spectrometer::Spectrum& spectrum, const std::string& file) {
    const std::string name = spectrum.Name.empty() ? std::filesystem::path(file).stem().string() : spectrum.Name;
    return foundation::CutText(name, classification::UnknownNameLength);
}

std::optional<spectrometer::Spectrum> Load(const std::string& file, std::ostream& err) {
    spectrometer::Spectrum spectrum = spectrometer::LoadSpectrum(file);
    if (spectrum.Loaded) return spectrum;
    err << "orve-data: cannot read spectrum file " << file << " (IOResult " << spectrum.IOResult << ")\n";
    return std::nullopt;
}

}  // namespace

int RunPlot(const PlotCommand& command, std::ostream& out, std::ostream& err) {
    const std::optional<platform::ExportFormat> format =
        platform::FormatOfName(command.OutFile, command.Print ? platform::PrintPngFilter : 0);
    if (!format) {
        err << "orve-data: " << command.OutFile << ": the output's extension must be .svg, .pdf, .png or .csv\n";
        return 1;
    }
    std::optional<spectrometer::Spectrum> unknown = Load(command.File, err);
    if (!unknown) return 1;
    std::vector<classification::SpAtlasWindow::NamedStandard> standards;
    for (const std::string& file : command.Standards) {
        std::optional<spectrometer::Spectrum> standard = Load(file, err);
        if (!standard) return 1;
        standards.push_back({ShownName(*standard, file), std::move(*standard)});
    }

    // The window itself, never shown, in the exercise's default options, draws the figure.
    app::ExerciseOptions options;
    options.SetDefaults("", "");
    const accounting::LoginRecord login;
    platform::Window* slot = nullptr;
    const auto start = static_cast<std::int16_t>(std::lround(options.WavelengthStart));
    const auto end = static_cast<std::int16_t>(std::lround(options.WavelengthEnd));
    classification::SpClassificationWindow window(nullptr, "Classify Spectra", slot, start, end,
                                                  spectrometer::ChannelCount, true, false, login, options);
    window.UnknownName = ShownName(*unknown, command.File);
    window.Unknown = std::make_unique<spectrometer::Spectrum>(std::move(*unknown));
    if (!standards.empty()) {
        window.AtlasWindow = window.AddChild(std::make_unique<classification::SpAtlasWindow>(
            &window, window, "Standards", window.RangeStart, window.RangeEnd, std::move(standards), options));
    }
    window.DisplayMode = command.Photo ? classification::PhotoMode : classification::TraceMode;
    window.DifferenceOn = command.Difference;

    const std::optional<std::string> bytes = platform::ExportBytes(window.PlotsExport(), *format);
    const foundation::SaveResult saved =
        bytes ? foundation::ReplaceFileContents(command.OutFile, *bytes) : foundation::SaveResult{foundation::IoNoName, false};
    if (!saved.Saved()) {
        err << "orve-data: cannot write " << command.OutFile << " (IOResult " << saved.Result << ")\n";
        return 1;
    }
    out << "Wrote " << command.OutFile << "\n";
    return 0;
}

}  // namespace orvedata
