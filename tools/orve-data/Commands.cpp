#include "Commands.h"

#include <cstdint>
#include <string>
#include <utility>

#include "SpectrumFileForm.h"
#include "SpectrumProblem.h"
#include "foundation/Clock.h"
#include "foundation/FileNames.h"
#include "foundation/NumberText.h"
#include "foundation/RandomGenerator.h"
#include "spectrometer/SimulatedReading.h"
#include "spectrometer/Spectrum.h"
#include "spectrometer/SpectrumWriter.h"

namespace orvedata {
namespace {

using foundation::RealToText;

// The exercise's default wavelength range, which every reading of the tool covers.
constexpr long double WavelengthStart = 3900.0L;
constexpr long double WavelengthEnd = 4500.0L;

// The loaded spectrum, or nothing after telling why it could not be read.
bool LoadOrComplain(const std::string& path, spectrometer::Spectrum& spectrum, std::ostream& err) {
    spectrum = spectrometer::LoadSpectrum(path);
    if (!spectrum.Loaded) {
        err << UnreadSpectrum(path, spectrum);
        return false;
    }
    if (const std::string problem = NotASpectrum(path); !problem.empty()) {
        err << "orve-data: " << path << " is not a spectrum file: " << problem << "\n";
        return false;
    }
    return true;
}

std::string MagnitudeText(long double magnitude) {
    return magnitude == spectrometer::NoMagnitude ? "none" : RealToText(magnitude, 3);
}

}  // namespace

int RunSpectrum(const SpectrumCommand& command, std::ostream& out, std::ostream& err) {
    spectrometer::Spectrum spectrum;
    if (!LoadOrComplain(command.File, spectrum, err)) return 1;
    out << "Name: " << (spectrum.Name.empty() ? "(none)" : spectrum.Name) << "\n"
        << "Magnitude: " << MagnitudeText(spectrum.Magnitude) << "\n"
        << "First wavelength: " << RealToText(spectrum.X0, 2) << "\n"
        << "Last wavelength: " << RealToText(spectrum.X1, 2) << "\n"
        << "Intervals: " << spectrum.N << "\n";
    for (const long double wavelength : command.Wavelengths) {
        bool inRange = false;
        const long double value = spectrum.Value(wavelength, inRange);
        out << "At " << RealToText(wavelength, 2) << ": "
            << (inRange ? RealToText(value, 6) : "outside " + RealToText(spectrum.X0, 2) + " to " +
                                                     RealToText(spectrum.X1, 2))
            << "\n";
    }
    return 0;
}

int RunSimulate(const SimulateCommand& command, std::ostream& out, std::ostream& err) {
    spectrometer::Spectrum spectrum;
    if (!LoadOrComplain(command.SpectrumFile, spectrum, err)) return 1;
    const std::string name = command.Name.value_or(spectrum.Name);

    const foundation::SystemClock clock;
    foundation::RandomGenerator rng;
    spectrometer::PhotonReading reading;
    const spectrometer::ReadingRequest request{
        {command.BaseMagnitude, command.SkyMagnitude, WavelengthStart, WavelengthEnd},
        name, command.Magnitude, command.Photons, command.Steps, command.Seed};
    const spectrometer::ReadingCounted counted = spectrometer::TakeReading(reading, request, std::move(spectrum), rng, clock);
    const std::int32_t steps = counted.Steps;
    if (counted.LimitExceeded) {
        out << "S/N passed 1000 at step " << steps << ": counting stopped there, as the spectrometer stops it.\n";
    }

    const spectrometer::SpectrumFileResult written =
        spectrometer::WriteSpectrumFile(command.OutFile, reading.StarName, reading.StarMagnitude, WavelengthStart,
                                        reading.Dispersion,
                                        spectrometer::NormalisedCounts(reading.Channels, spectrometer::ChannelCount));
    if (written.Result != foundation::IoSuccess) {
        err << "orve-data: cannot write " << command.OutFile << " (IOResult " << written.Result << ")\n";
        return 1;
    }
    out << "Wrote " << command.OutFile << ": " << steps << (steps == 1 ? " step, " : " steps, ") << reading.Total << " photons ("
        << reading.TotalStar << " star, " << reading.TotalSky << " sky), S/N "
        << RealToText(reading.StoppedSignalToNoise(), 1) << "\n";
    return 0;
}

}  // namespace orvedata
