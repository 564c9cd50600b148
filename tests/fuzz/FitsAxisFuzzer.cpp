// The wavelength axis and table columns of a FITS spectrum from hostile header values: each line
// of the input is a keyword and its value ("CRVAL1 4000", "CTYPE1 WAVE-LOG", "TTYPE flux", "TUNIT nm"),
// as CFITSIO would hand them over.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "spectrometer/FitsAxis.h"

namespace {

std::optional<double> Number(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    spectrometer::AxisKeywords keys;
    std::vector<spectrometer::TableColumn> columns;
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        const std::size_t blank = line.find(' ');
        const std::string_view key = line.substr(0, blank);
        const std::string value(blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1));
        // Up to 100 000 pixels, so that a run stays quick; the reader's own limit is tested apart.
        if (key == "NAXIS1") {
            const double length = Number(value).value_or(0.0);
            keys.Length = std::isfinite(length) ? static_cast<std::int64_t>(std::clamp(length, -1.0, 1e5)) : 0;
        }
        if (key == "CRVAL1") keys.Crval = Number(value);
        if (key == "CDELT1") keys.Cdelt = Number(value);
        if (key == "CD1_1") keys.Cd = Number(value);
        if (key == "CRPIX1") keys.Crpix = Number(value);
        if (key == "CTYPE1") keys.Ctype = value;
        if (key == "CUNIT1") keys.Cunit = value;
        if (key == "DC-FLAG") keys.DcFlag = static_cast<std::int64_t>(Number(value).value_or(0) == 1 ? 1 : 0);
        if (key == "TTYPE") columns.push_back({value, ""});
        if (key == "TUNIT" && !columns.empty()) columns.back().Unit = value;
    }
    const spectrometer::AxisWavelengths axis = spectrometer::WavelengthAxis(keys);
    fuzz::Require(axis.Problem.empty() ? axis.Wavelength.size() == static_cast<std::size_t>(keys.Length)
                                       : axis.Wavelength.empty(),
                  "every pixel placed, or a reason and none");
    const spectrometer::ColumnChoice choice = spectrometer::ChooseColumns(columns);
    if (choice.Problem.empty()) {
        fuzz::Require(choice.Wavelength >= 0 && choice.Flux >= 0 && choice.Wavelength < static_cast<int>(columns.size()) &&
                          choice.Flux < static_cast<int>(columns.size()),
                      "columns that exist");
    }
    return 0;
}
