#include "Arguments.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>
#include <string>
#include <utility>

#include "observatory/StarRecord.h"

namespace orvedata {
namespace {

constexpr std::string_view Usage =
    "Usage:\n"
    "  orve-data spectrum FILE [--at W ...]\n"
    "      Name, magnitude, first and last wavelength and number of intervals of a spectrum file,\n"
    "      and its interpolated value at each wavelength W given (one or more after --at; --at may\n"
    "      be repeated).\n"
    "  orve-data simulate --spectrum FILE --mag M [--base-mag M0] [--sky-mag S] [--photons N]\n"
    "                     [--steps K] [--seed X] [--name TEXT] --out FILE.CSP\n"
    "      Takes a reading of a star of magnitude M with the library spectrum FILE, centred in the\n"
    "      slit, over 3900 to 4500 Angstroms for K steps (defaults: M0 9, S 19, N 50, K 100, X 1;\n"
    "      X 0 seeds from the time of day; TEXT, at most 15 characters, the spectrum's name) and\n"
    "      saves it as the spectrometer saves a reading. Counting stops early, as in the\n"
    "      spectrometer, once S/N passes 1000.\n"
    "  orve-data check DIR\n"
    "      Reads every file the options of the exercise directory DIR name, as the program does,\n"
    "      and tells each problem at its file and line.\n"
    "  orve-data classify FILE... [--atlas NAME] [--data DIR]\n"
    "      Fits each spectrum FILE with every standard of the atlases listed in DIR (default: the\n"
    "      directory of the first FILE), or of the one atlas NAME (its title or file name), scaled\n"
    "      and tilted by least squares over the range both cover, and shows the best three\n"
    "      standards with the rms of the fit in per cent of the spectrum's mean. A FILE that is not\n"
    "      a .SPC or .CSP spectrum (FITS, or text columns of wavelength and flux) is imported first,\n"
    "      as import does.\n"
    "  orve-data import FILE... [-o DIR] [--prefix STEM]\n"
    "      Reads each spectrum FILE of another program (a 1-D FITS image with its wavelength axis,\n"
    "      a FITS table of wavelength and flux such as HST CALSPEC's or SDSS's, or two columns of\n"
    "      text), turns vacuum wavelengths to air, rebins it onto the exercise's 3900 to 4500 A,\n"
    "      smooths it to the library's 3 A, moves it to rest by its radial velocity against the\n"
    "      atlases of the exercise directory DIR (default: the current one) and saves it there as\n"
    "      a .CSP file that the classification window lists: a name of 8 characters made of the\n"
    "      first 5 of STEM (a student's file stem, for \"Restrict File Access\") and of FILE's name.\n"
    "  orve-data plot FILE [--standard FILE]... [--difference] [--photo] [--print] -o OUT\n"
    "      Draws the classification window's plots of the unknown spectrum FILE and the standards\n"
    "      given, over 3900 to 4500 Angstroms, as the window's Export... does: traces, the\n"
    "      difference of the first standard and FILE in the bottom band (--difference) or\n"
    "      grayscale photos (--photo). Without --difference a single standard is drawn in the\n"
    "      bottom band, as the window draws an atlas' last one. OUT's extension chooses the file:\n"
    "      .svg, .pdf, .png (the window's size, or 300 dpi with --print) or .csv (the samples).\n"
    "  orve-data --help\n"
    "      This text.\n"
    "  orve-data --version\n"
    "      The version of the program whose loaders the tool uses.\n";

template <class T>
bool ParseNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && last == end;
}

bool ParseReal(std::string_view text, long double& value) {
    return ParseNumber(text, value) && std::isfinite(value);
}

bool IsOption(std::string_view argument) {
    return argument.starts_with("--");
}

// Walks the arguments of one command, an option's value at a time.
class ArgumentCursor {
public:
    explicit ArgumentCursor(const std::vector<std::string_view>& arguments) : arguments_(arguments) {}

    bool AtEnd() const { return next_ == arguments_.size(); }
    std::string_view Take() { return arguments_[next_++]; }
    bool NextIsValue() const { return !AtEnd() && !IsOption(arguments_[next_]); }

    // The value after `option`; an error when there is none.
    bool TakeValue(std::string_view option, std::string_view& value, std::string& error) {
        if (!NextIsValue()) {
            error = std::string(option) + " needs a value";
            return false;
        }
        value = Take();
        return true;
    }

    bool TakeReal(std::string_view option, long double& value, std::string& error) {
        std::string_view text;
        if (!TakeValue(option, text, error)) return false;
        if (ParseReal(text, value)) return true;
        error = std::string(option) + ": \"" + std::string(text) + "\" is not a number";
        return false;
    }

    // A whole number from `lowest` to `highest`.
    template <class T>
    bool TakeWhole(std::string_view option, T& value, T lowest, T highest, std::string& error) {
        std::string_view text;
        if (!TakeValue(option, text, error)) return false;
        if (ParseNumber(text, value) && value >= lowest && value <= highest) return true;
        error = std::string(option) + ": \"" + std::string(text) + "\" is not a whole number from " +
                std::to_string(lowest) + " to " + std::to_string(highest);
        return false;
    }

private:
    const std::vector<std::string_view>& arguments_;
    std::size_t next_ = 1;  // after the command's name
};

ParsedArguments Failure(std::string error) {
    return {std::nullopt, std::move(error)};
}

ParsedArguments ParseSpectrum(const std::vector<std::string_view>& arguments) {
    ArgumentCursor cursor(arguments);
    SpectrumCommand command;
    while (!cursor.AtEnd()) {
        const std::string_view argument = cursor.Take();
        if (argument == "--at") {
            if (!cursor.NextIsValue()) return Failure("--at needs at least one wavelength");
            while (cursor.NextIsValue()) {
                const std::string_view text = cursor.Take();
                long double wavelength = 0.0L;
                if (!ParseReal(text, wavelength)) return Failure("--at: \"" + std::string(text) + "\" is not a number");
                command.Wavelengths.push_back(wavelength);
            }
        } else if (IsOption(argument)) {
            return Failure("spectrum: unknown option " + std::string(argument));
        } else if (command.File.empty()) {
            command.File = argument;
        } else {
            return Failure("spectrum: one file only, not also \"" + std::string(argument) + "\"");
        }
    }
    if (command.File.empty()) return Failure("spectrum: no file given");
    return {command, {}};
}

ParsedArguments ParseSimulate(const std::vector<std::string_view>& arguments) {
    ArgumentCursor cursor(arguments);
    SimulateCommand command;
    bool hasMagnitude = false;
    std::string error;
    while (!cursor.AtEnd()) {
        const std::string_view option = cursor.Take();
        std::string_view text;
        bool ok = false;
        if (option == "--spectrum") {
            ok = cursor.TakeValue(option, text, error);
            command.SpectrumFile = text;
        } else if (option == "--mag") {
            ok = cursor.TakeReal(option, command.Magnitude, error);
            hasMagnitude = true;
        } else if (option == "--base-mag") {
            ok = cursor.TakeReal(option, command.BaseMagnitude, error);
        } else if (option == "--sky-mag") {
            ok = cursor.TakeReal(option, command.SkyMagnitude, error);
        } else if (option == "--photons") {
            ok = cursor.TakeWhole<std::int16_t>(option, command.Photons, 1, std::numeric_limits<std::int16_t>::max(),
                                                error);
        } else if (option == "--steps") {
            ok = cursor.TakeWhole<std::int32_t>(option, command.Steps, 1, std::numeric_limits<std::int32_t>::max(),
                                                error);
        } else if (option == "--seed") {
            ok = cursor.TakeWhole<std::uint32_t>(option, command.Seed, 0, std::numeric_limits<std::uint32_t>::max(),
                                                 error);
        } else if (option == "--name") {
            ok = cursor.TakeValue(option, text, error);
            // A spectrum file's name is read back cut to what a star's name holds: refused, not cut.
            if (ok && text.size() > observatory::StarNameLength) {
                ok = false;
                error = "--name: \"" + std::string(text) + "\" has " + std::to_string(text.size()) +
                        " characters; a star's name holds at most " + std::to_string(observatory::StarNameLength);
            }
            command.Name = std::string(text);
        } else if (option == "--out") {
            ok = cursor.TakeValue(option, text, error);
            command.OutFile = text;
        } else {
            error = "simulate: unknown argument " + std::string(option);
        }
        if (!ok) return Failure(error);
    }
    if (command.SpectrumFile.empty()) return Failure("simulate: --spectrum FILE is required");
    if (!hasMagnitude) return Failure("simulate: --mag M is required");
    if (command.OutFile.empty()) return Failure("simulate: --out FILE.CSP is required");
    return {command, {}};
}

ParsedArguments ParseCheck(const std::vector<std::string_view>& arguments) {
    if (arguments.size() != 2 || IsOption(arguments[1])) {
        return Failure("check: one exercise directory, and nothing else");
    }
    return {CheckCommand{std::string(arguments[1])}, {}};
}

ParsedArguments ParseClassify(const std::vector<std::string_view>& arguments) {
    ArgumentCursor cursor(arguments);
    ClassifyCommand command;
    std::string error;
    while (!cursor.AtEnd()) {
        const std::string_view argument = cursor.Take();
        std::string_view text;
        if (argument == "--atlas") {
            if (!cursor.TakeValue(argument, text, error)) return Failure(error);
            command.Atlas = std::string(text);
        } else if (argument == "--data") {
            if (!cursor.TakeValue(argument, text, error)) return Failure(error);
            command.Directory = text;
        } else if (IsOption(argument)) {
            return Failure("classify: unknown option " + std::string(argument));
        } else {
            command.Files.emplace_back(argument);
        }
    }
    if (command.Files.empty()) return Failure("classify: no spectrum file given");
    if (command.Directory.empty()) {
        const std::filesystem::path parent = std::filesystem::path(command.Files.front()).parent_path();
        command.Directory = parent.empty() ? "." : parent.string();
    }
    return {command, {}};
}

ParsedArguments ParsePlot(const std::vector<std::string_view>& arguments) {
    ArgumentCursor cursor(arguments);
    PlotCommand command;
    std::string error;
    while (!cursor.AtEnd()) {
        const std::string_view argument = cursor.Take();
        std::string_view text;
        if (argument == "--standard") {
            if (!cursor.TakeValue(argument, text, error)) return Failure(error);
            command.Standards.emplace_back(text);
        } else if (argument == "-o" || argument == "--out") {
            if (!cursor.TakeValue(argument, text, error)) return Failure(error);
            command.OutFile = text;
        } else if (argument == "--difference") {
            command.Difference = true;
        } else if (argument == "--photo") {
            command.Photo = true;
        } else if (argument == "--print") {
            command.Print = true;
        } else if (IsOption(argument)) {
            return Failure("plot: unknown option " + std::string(argument));
        } else if (command.File.empty()) {
            command.File = argument;
        } else {
            return Failure("plot: one unknown spectrum only, not also \"" + std::string(argument) + "\"");
        }
    }
    if (command.File.empty()) return Failure("plot: no spectrum file given");
    if (command.OutFile.empty()) return Failure("plot: -o OUT is required");
    if (command.Difference && command.Photo) return Failure("plot: the difference is drawn with traces, not with --photo");
    return {command, {}};
}

ParsedArguments ParseImport(const std::vector<std::string_view>& arguments) {
    ArgumentCursor cursor(arguments);
    ImportCommand command;
    std::string error;
    while (!cursor.AtEnd()) {
        const std::string_view argument = cursor.Take();
        std::string_view text;
        if (argument == "-o" || argument == "--out") {
            if (!cursor.TakeValue(argument, text, error)) return Failure(error);
            command.Directory = text;
        } else if (argument == "--prefix") {
            if (!cursor.TakeValue(argument, text, error)) return Failure(error);
            command.Prefix = text;
        } else if (argument.starts_with("-")) {
            return Failure("import: unknown option " + std::string(argument));
        } else {
            command.Files.emplace_back(argument);
        }
    }
    if (command.Files.empty()) return Failure("import: no spectrum file given");
    return {command, {}};
}

}  // namespace

ParsedArguments ParseArguments(const std::vector<std::string_view>& arguments) {
    for (const std::string_view argument : arguments) {
        if (argument == "--help") return {HelpCommand{}, {}};
    }
    if (arguments.empty()) return Failure("no command given");
    if (arguments[0] == "spectrum") return ParseSpectrum(arguments);
    if (arguments[0] == "simulate") return ParseSimulate(arguments);
    if (arguments[0] == "check") return ParseCheck(arguments);
    if (arguments[0] == "classify") return ParseClassify(arguments);
    if (arguments[0] == "plot") return ParsePlot(arguments);
    if (arguments[0] == "import") return ParseImport(arguments);
    return Failure("unknown command \"" + std::string(arguments[0]) + "\"");
}

std::string_view UsageText() {
    return Usage;
}

}  // namespace orvedata
