// orve-data: the instructor's command-line companion for preparing exercise data with the
// program's own loaders and photon-count model.

#include <iostream>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "Arguments.h"
#include "CheckCommand.h"
#include "ClassifyCommand.h"
#include "Commands.h"
#include "FigureHost.h"
#include "PlotCommand.h"
#include "ImportCommand.h"
#include "options/AppSettings.h"

int main(int argc, char** argv) {
    // The program's loaders report a failed read through the window system and end the program.
    const orvedata::FigureHost host(std::cout, std::cerr);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && arguments.front() == "--version") {
        app::AppSettings settings;
        settings.SetGenericDefaults();
        settings.SetSpectraOverrides();
        std::cout << "orve-data " << settings.VersionText << "\n";
        return 0;
    }
    const orvedata::ParsedArguments parsed = orvedata::ParseArguments(arguments);
    if (!parsed.Parsed) {
        std::cerr << "orve-data: " << parsed.Error << "\nRun orve-data --help for the usage.\n";
        return 1;
    }
    return std::visit(
        [](const auto& command) {
            using Kind = std::decay_t<decltype(command)>;
            if constexpr (std::is_same_v<Kind, orvedata::SpectrumCommand>) {
                return orvedata::RunSpectrum(command, std::cout, std::cerr);
            } else if constexpr (std::is_same_v<Kind, orvedata::SimulateCommand>) {
                return orvedata::RunSimulate(command, std::cout, std::cerr);
            } else if constexpr (std::is_same_v<Kind, orvedata::CheckCommand>) {
                return orvedata::RunCheck(command, std::cout);
            } else if constexpr (std::is_same_v<Kind, orvedata::ClassifyCommand>) {
                return orvedata::RunClassify(command, std::cout, std::cerr);
            } else if constexpr (std::is_same_v<Kind, orvedata::ImportCommand>) {
                return orvedata::RunImport(command, std::cout, std::cerr);
            } else if constexpr (std::is_same_v<Kind, orvedata::PlotCommand>) {
                return orvedata::RunPlot(command, std::cout, std::cerr);
            } else {
                std::cout << orvedata::UsageText();
                return 0;
            }
        },
        *parsed.Parsed);
}
