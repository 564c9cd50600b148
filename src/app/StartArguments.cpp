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
           "  --exercise DIR  run the exercise in DIR: a directory that holds an exercise (an options\n"
           "                  file or a star field list) is used as it is; a new or empty one is made\n"
           "                  and filled with the bundled data\n"
           "  --help          show this text\n"
           "  --version       show the version\n\n"
           "Without --exercise the exercise runs in the current directory when it holds one; else in\n"
           "the room's shared directory when orve-spectra/orve-spectra.conf (in $XDG_CONFIG_HOME or\n"
           "$XDG_CONFIG_DIRS, by default ~/.config and /etc/xdg) names one with Directory= in its\n"
           "[Exercise] group; else in the per-user directory $XDG_DATA_HOME/orve-spectra/exercise\n"
           "(by default ~/.local/share/orve-spectra/exercise), whose missing files are copied from\n"
           "the room's Template= directory, if any, then from the bundled data.\n\n"
           "Exit status: 0 after a normal quit, 1 when the exercise directory cannot be used,\n"
           "2 for a command line not understood, 3 for a fatal file error during the run.\n";
}

}  // namespace app
