#include "spectrometer/TextSpectrumReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "foundation/TextCase.h"

namespace spectrometer {
namespace {

// Wavelengths given without a unit are nm below this (visible light spans 380 to 750 nm) and
// Angstroms above it.
constexpr double NanometreLimit = 2000.0;
constexpr double AngstromsPerNanometre = 10.0;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool IsComment(std::string_view line) {
    return line.front() == '#' || line.front() == '!' || line.front() == '%' || line.starts_with("//");
}

// A whole field as a finite or NaN number; "nan" marks a missing sample, as numpy writes it.
std::optional<double> Number(std::string_view field, bool decimalComma) {
    std::string text(field);
    if (decimalComma) std::replace(text.begin(), text.end(), ',', '.');
    if (!text.empty() && text.front() == '+') text.erase(0, 1);
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    if (std::isinf(value)) return std::nullopt;
    return value;
}

// The first two fields of a data line.
struct Fields {
    std::string_view First, Second;
    bool DecimalComma = false;
};

Fields SplitFields(std::string_view line) {
    Fields fields;
    char separator = 0;
    if (line.find(';') != std::string_view::npos) {
        separator = ';';
        fields.DecimalComma = true;
    } else if (line.find(',') != std::string_view::npos) {
        separator = ',';
    }
    std::string_view* slots[] = {&fields.First, &fields.Second};
    std::size_t filled = 0;
    std::size_t at = 0;
    while (filled < 2 && at < line.size()) {
        if (separator == 0) {
            while (at < line.size() && IsBlank(line[at])) ++at;
            std::size_t stop = at;
            while (stop < line.size() && !IsBlank(line[stop])) ++stop;
            if (stop > at) *slots[filled++] = line.substr(at, stop - at);
            at = stop;
        } else {
            std::size_t stop = line.find(separator, at);
            if (stop == std::string_view::npos) stop = line.size();
            *slots[filled++] = Trimmed(line.substr(at, stop - at));
            at = stop + 1;
        }
    }
    return fields;
}

bool HasWord(const std::string& lower, std::string_view word) {
    for (std::size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
        const bool startsWord = at == 0 || !std::isalpha(static_cast<unsigned char>(lower[at - 1]));
        const std::size_t end = at + word.size();
        const bool endsWord = end >= lower.size() || !std::isalpha(static_cast<unsigned char>(lower[end]));
        if (startsWord && endsWord) return true;
    }
    return false;
}

// What comment and header lines say about the columns.
struct Header {
    std::optional<bool> Nanometres;
    std::optional<bool> Vacuum;
    std::string Object;
};

void ReadHeaderLine(std::string_view line, Header& header) {
    const std::string lower = foundation::ToLowerAscii(line);
    if (HasWord(lower, "nm") || lower.find("nanomet") != std::string::npos) header.Nanometres = true;
    if (lower.find("angstrom") != std::string::npos || HasWord(lower, "aa")) header.Nanometres = false;
    if (lower.find("vacuum") != std::string::npos || HasWord(lower, "vac")) header.Vacuum = true;
    if (HasWord(lower, "air")) header.Vacuum = false;
    const std::size_t key = lower.find("object");
    if (key != std::string::npos && header.Object.empty()) {
        std::string_view rest = line.substr(key + 6);
        rest = Trimmed(rest);
        if (!rest.empty() && (rest.front() == '=' || rest.front() == ':')) {
            rest = Trimmed(rest.substr(1));
            // A FITS-like card: 'Vega' / comment.
            if (!rest.empty() && rest.front() == '\'') {
                const std::size_t close = rest.find('\'', 1);
                rest = Trimmed(rest.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
            }
            header.Object = std::string(rest);
        }
    }
}

}  // namespace

MeasuredSpectrumRead ParseTextSpectrum(std::string_view text) {
    MeasuredSpectrum spectrum;
    Header header;
    std::size_t headerLines = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty()) continue;
        // The exercise's own header line, 'Name' magnitude, names the object.
        if (spectrum.Wavelength.empty() && headerLines == 0 && line.front() == '\'' && header.Object.empty()) {
            const std::size_t close = line.find('\'', 1);
            if (close != std::string_view::npos) header.Object = std::string(line.substr(1, close - 1));
            ++headerLines;
            continue;
        }
        if (IsComment(line)) {
            ReadHeaderLine(line, header);
            continue;
        }
        const Fields fields = SplitFields(line);
        const std::optional<double> wavelength = Number(fields.First, fields.DecimalComma);
        const std::optional<double> flux = Number(fields.Second, fields.DecimalComma);
        if (!wavelength || !flux) {
            // Column titles before the data; a line of words among the data is passed over alike.
            if (spectrum.Wavelength.empty()) ReadHeaderLine(line, header);
            ++headerLines;
            continue;
        }
        spectrum.Wavelength.push_back(*wavelength);
        spectrum.Flux.push_back(*flux);
    }
    if (spectrum.Wavelength.empty()) {
        return {std::nullopt, headerLines == 0 ? "it holds no lines of wavelength and flux"
                                               : "none of its lines begins with two numbers (wavelength and flux)"};
    }
    double longest = 0.0;
    for (const double w : spectrum.Wavelength) {
        if (std::isfinite(w)) longest = std::max(longest, w);
    }
    const bool nanometres = header.Nanometres.value_or(longest < NanometreLimit);
    if (nanometres) {
        for (double& w : spectrum.Wavelength) w *= AngstromsPerNanometre;
    }
    spectrum.Vacuum = header.Vacuum.value_or(false);
    spectrum.Object = header.Object;
    return {std::move(spectrum), ""};
}

}  // namespace spectrometer
