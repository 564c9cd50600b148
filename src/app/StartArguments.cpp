#include "app/StartArguments.h"

namespace app {

StartArguments ParseStartArguments(const std::vector<std::string>& arguments) {
    StartArguments result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--help" || a == "-h") {
            result.ShowHelp = true;
        } else if (a == "--version") {
            result.ShowVersion = true;
        } else if (a == "--exercise") {
            if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
                result.Error = "--exercise needs a directory";
                return result;
            }
            result.ExerciseDirectory = arguments[++i];
        } else if (a.rfind("--exercise=", 0) == 0 && a.size() > 11) {
            result.ExerciseDirectory = a.substr(11);
        } else {
            result.Error = "unknown argument '" + a + "'";
            return result;
        }
    }
    return result;
}

std::string StartUsage(const std::string& program) {
    return "Usage: " + program + " [--exercise DIR]\n"
           "The stellar spectra laboratory exercise.\n\n"
           "  --exercise DIR  run the exercise in DIR (made and filled with the bundled data\n"
           "                  where files are missing; files already there are kept)\n"
           "  --help          show this text\n"
           "  --version       show the version\n\n"
           "Without --exercise the exercise runs in the current directory when it holds one\n"
           "(an options file or a star field list), otherwise in the per-user directory\n"
           "$XDG_DATA_HOME/orve-spectra/exercise (by default ~/.local/share/orve-spectra/exercise).\n";
}

}  // namespace app
