#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asks of a start: the program takes no arguments of the exercise itself,
// only where its exercise directory is, and the usual --help and --version.
struct StartArguments {
    std::optional<std::string> ExerciseDirectory;
    bool ShowHelp = false;
    bool ShowVersion = false;
    std::string Error;  // empty when the line was understood
};

// `arguments` without the program name.
StartArguments ParseStartArguments(const std::vector<std::string>& arguments);

// The --help text.
std::string StartUsage(const std::string& program);

}  // namespace app
