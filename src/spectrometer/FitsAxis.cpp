#include "spectrometer/FitsAxis.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "foundation/NumberText.h"
#include "foundation/TextCase.h"

namespace spectrometer {
namespace {

// More pixels than this are refused: no spectrograph gives them, and a hostile NAXIS1 must not
// make the reader ask for gigabytes.
constexpr std::int64_t MaxPixels = 50'000'000;

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

std::string Number(double value) { return foundation::RealToText(value, 6); }

}  // namespace

std::optional<double> AngstromsPerUnit(const std::string& unit) {
    const std::string u = Upper(unit);
    if (u.empty() || u == "ANGSTROM" || u == "ANGSTROMS" || u == "A" || u == "AA" || u == "0.1NM") return 1.0;
    if (u == "NM" || u == "NANOMETER" || u == "NANOMETERS" || u == "NANOMETRE" || u == "NANOMETRES") return 10.0;
    if (u == "UM" || u == "MICRON" || u == "MICRONS" || u == "MICROMETER" || u == "MICROMETERS") return 1e4;
    if (u == "M" || u == "METER" || u == "METERS") return 1e10;
    return std::nullopt;
}

AxisWavelengths WavelengthAxis(const AxisKeywords& k) {
    AxisWavelengths axis;
    if (k.Length < 2) {
        axis.Problem = "its image has " + std::to_string(std::max<std::int64_t>(k.Length, 0)) +
                       " pixels; a spectrum needs at least two";
        return axis;
    }
    if (k.Length > MaxPixels) {
        axis.Problem = "its image has " + std::to_string(k.Length) + " pixels, more than a spectrum can have";
        return axis;
    }
    if (!k.Crval) {
        axis.Problem = "it gives no CRVAL1 (the wavelength of the reference pixel)";
        return axis;
    }
    if (!k.Cdelt && !k.Cd) {
        axis.Problem = "it gives neither CDELT1 nor CD1_1 (the wavelength step)";
        return axis;
    }
    if (k.Cdelt && k.Cd && std::fabs(*k.Cdelt - *k.Cd) > 1e-6 * std::max(std::fabs(*k.Cdelt), std::fabs(*k.Cd))) {
        axis.Problem = "its CDELT1 (" + Number(*k.Cdelt) + ") and CD1_1 (" + Number(*k.Cd) + ") disagree";
        return axis;
    }
    const double step = k.Cd ? *k.Cd : *k.Cdelt;
    const double crval = *k.Crval;
    const double crpix = k.Crpix.value_or(1.0);
    if (!std::isfinite(step) || step == 0.0 || !std::isfinite(crval) || !std::isfinite(crpix)) {
        axis.Problem = "its wavelength axis keywords (CRVAL1, CDELT1 or CD1_1, CRPIX1) are not usable numbers";
        return axis;
    }

    const std::string type = Upper(k.Ctype.value_or(""));
    bool logarithmic = false;
    if (type == "WAVE" || type == "WAVE-LOG") {
        axis.Vacuum = true;
        logarithmic = type == "WAVE-LOG";
    } else if (type == "AWAV" || type == "AWAV-LOG") {
        logarithmic = type == "AWAV-LOG";
    } else if (type.starts_with("FREQ") || type.starts_with("ENER") || type.starts_with("VELO") ||
               type.starts_with("VRAD") || type.starts_with("VOPT") || type.starts_with("ZOPT") ||
               type.starts_with("WAVN") || type.starts_with("PIXEL") || type.starts_with("RA--") ||
               type.starts_with("DEC-") || type.starts_with("LINEAR")) {
        axis.Problem = "its axis (CTYPE1 '" + k.Ctype.value_or("") + "') is not a wavelength axis";
        return axis;
    }
    const bool log10Axis = k.DcFlag.value_or(0) == 1;
    if (log10Axis && logarithmic) {
        axis.Problem = "it declares its axis logarithmic twice (CTYPE1 '" + k.Ctype.value_or("") + "' and DC-FLAG = 1)";
        return axis;
    }
    const std::optional<double> perUnit = AngstromsPerUnit(k.Cunit.value_or(""));
    if (!perUnit) {
        axis.Problem = "its wavelength unit (CUNIT1 '" + k.Cunit.value_or("") + "') is not a length";
        return axis;
    }

    axis.Wavelength.resize(static_cast<std::size_t>(k.Length));
    for (std::int64_t p = 1; p <= k.Length; ++p) {
        const double offset = (static_cast<double>(p) - crpix) * step;
        double w = 0.0;
        if (logarithmic) {
            w = crval * std::exp(offset / crval);  // the standard's WAVE-LOG: step is d(lambda) at CRVAL1
        } else if (log10Axis) {
            w = std::pow(10.0, crval + offset);  // IRAF: CRVAL1 and CDELT1 in log10 of the unit
        } else {
            w = crval + offset;
        }
        axis.Wavelength[static_cast<std::size_t>(p - 1)] = w * *perUnit;
    }
    return axis;
}

ColumnChoice ChooseColumns(const std::vector<TableColumn>& columns) {
    ColumnChoice choice;
    auto find = [&columns](std::initializer_list<std::string_view> names) {
        for (const std::string_view name : names) {
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (foundation::EqualsIgnoringCase(columns[i].Name, name)) return static_cast<int>(i);
            }
        }
        return -1;
    };
    choice.Wavelength = find({"WAVELENGTH", "WAVE", "LAMBDA", "WAVELEN", "AWAV"});
    if (choice.Wavelength < 0) {
        choice.Wavelength = find({"LOGLAM", "LOGLAMBDA", "LOGWAVE"});
        choice.LogWavelength = choice.Wavelength >= 0;
    }
    choice.Flux = find({"FLUX", "FLUX_DENSITY", "FLAM", "FLUXDENS", "SPEC", "SPECTRUM", "INTENSITY"});
    choice.InverseVariance = find({"IVAR"});
    choice.Resolution = find({"FWHM"});
    if (choice.Wavelength < 0 || choice.Flux < 0) {
        std::string names;
        for (const TableColumn& c : columns) names += (names.empty() ? "" : ", ") + c.Name;
        choice.Problem = std::string("its table has no ") + (choice.Wavelength < 0 ? "wavelength" : "flux") +
                         " column (it has " + (names.empty() ? "no columns" : names) + ")";
        return choice;
    }
    if (!choice.LogWavelength) {
        const std::optional<double> perUnit = AngstromsPerUnit(columns[static_cast<std::size_t>(choice.Wavelength)].Unit);
        if (!perUnit) {
            choice.Problem = "its wavelength column's unit ('" + columns[static_cast<std::size_t>(choice.Wavelength)].Unit +
                             "') is not a length";
            return choice;
        }
        choice.AngstromsPer = *perUnit;
    }
    return choice;
}

}  // namespace spectrometer
