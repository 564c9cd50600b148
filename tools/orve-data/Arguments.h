#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orvedata {

struct HelpCommand {};

// orve-data spectrum FILE [--at W ...]
struct SpectrumCommand {
    std::string File;
    std::vector<long double> Wavelengths;
};

// orve-data simulate --spectrum FILE --mag M [...] --out FILE.CSP
struct SimulateCommand {
    std::string SpectrumFile;
    long double Magnitude = 0.0L;
    long double BaseMagnitude = 9.0L;
    long double SkyMagnitude = 19.0L;
    std::int16_t Photons = 50;
    std::int32_t Steps = 100;
    std::uint32_t Seed = 1;              // 0: from the time of day, as the program seeds
    std::optional<std::string> Name;     // the spectrum's own name when not given
    std::string OutFile;
};

// orve-data check DIR
struct CheckCommand {
    std::string Directory;
};

// orve-data classify FILE... [--atlas NAME] [--data DIR]
struct ClassifyCommand {
    std::vector<std::string> Files;
    std::optional<std::string> Atlas;  // title or file name of one atlas; all atlases when not given
    std::string Directory;             // of the atlas list; the first file's directory when not given
};

// orve-data import FILE... [-o DIR] [--prefix STEM]
struct ImportCommand {
    std::vector<std::string> Files;
    std::string Directory = ".";  // the exercise directory: its atlases, and where the files go
    std::string Prefix;           // a student's file stem; its first 5 characters begin each name
};


// orve-data plot FILE [--standard FILE]... [--difference] [--photo] [--print] -o OUT
struct PlotCommand {
    std::string File;
    std::vector<std::string> Standards;
    bool Difference = false;
    bool Photo = false;
    bool Print = false;  // a .png at 300 dpi rather than at the window's size
    std::string OutFile;
};

using Command = std::variant<HelpCommand, SpectrumCommand, SimulateCommand, CheckCommand, ClassifyCommand, PlotCommand, ImportCommand>;

// The command asked for, or what is wrong with the arguments.
struct ParsedArguments {
    std::optional<Command> Parsed;
    std::string Error;
};

// `arguments` without the program's name.
ParsedArguments ParseArguments(const std::vector<std::string_view>& arguments);

std::string_view UsageText();

}  // namespace orvedata
