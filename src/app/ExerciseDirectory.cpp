#include "app/ExerciseDirectory.h"

#include <unistd.h>

#include <system_error>

#include "foundation/FileNames.h"

namespace app {

namespace fs = std::filesystem;

namespace {

bool Exists(const fs::path& directory, const char* name) {
    std::error_code ec;
    return fs::is_regular_file(foundation::ResolveFileName((directory / name).string()), ec);
}

// The program writes its options, log and readings beside its data.
std::string Usable(const fs::path& directory) {
    std::error_code ec;
    if (fs::exists(directory, ec) && !fs::is_directory(directory, ec))
        return "The exercise directory " + directory.string() + " is a file, not a directory.";
    if (!fs::is_directory(directory, ec))
        return "The exercise directory " + directory.string() + " does not exist and could not be made.";
    if (::access(directory.c_str(), R_OK | W_OK | X_OK) != 0)
        return "The exercise directory " + directory.string() + " cannot be read and written.";
    return {};
}

}  // namespace

bool HoldsExercise(const fs::path& directory) {
    return Exists(directory, "Specopts.ini") || Exists(directory, "SpecFils.dat");
}

fs::path UserExerciseDirectory(const char* xdgDataHome, const char* home) {
    fs::path base;
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) {
        base = xdgDataHome;
    } else if (home && fs::path(home).is_absolute()) {
        base = fs::path(home) / ".local" / "share";
    } else {
        return {};
    }
    return base / "orve-spectra" / "exercise";
}

std::string FillExerciseDirectory(const fs::path& directory, const fs::path& bundled) {
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (std::string problem = Usable(directory); !problem.empty()) return problem;
    for (fs::directory_iterator it(bundled, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path target = directory / it->path().filename();
        if (fs::exists(fs::symlink_status(target, ec)) || !it->is_regular_file(ec)) continue;
        fs::copy_file(it->path(), target, fs::copy_options::skip_existing, ec);
        if (ec) return "The bundled file " + it->path().filename().string() + " could not be copied to " +
                       directory.string() + ": " + ec.message() + ".";
    }
    if (ec) return "The bundled exercise data in " + bundled.string() + " cannot be read: " + ec.message() + ".";
    return {};
}

namespace {

// A prepared directory (a whole room's, say) is used as it is; a new one gets the bundled data.
ExerciseDirectoryChoice Prepared(const fs::path& directory, const fs::path& bundled, bool haveBundled) {
    std::error_code ec;
    ExerciseDirectoryChoice choice;
    choice.Directory = fs::absolute(directory, ec);
    if (haveBundled && !HoldsExercise(choice.Directory)) {
        choice.Error = FillExerciseDirectory(choice.Directory, bundled);
    } else {
        choice.Error = Usable(choice.Directory);
    }
    return choice;
}

// The instructor's template first, then the bundled data for whatever it leaves out. Its options
// file is what makes it the instructor's: without one every copy would start with the default
// password.
std::string FillFromTemplate(const fs::path& directory, const RoomConfiguration& room, const fs::path& bundled) {
    std::error_code ec;
    if (!fs::is_directory(room.Template, ec)) {
        return "The exercise template " + room.Template.string() + " named in " + room.TemplateSource +
               " is not a directory that can be read.";
    }
    if (!Exists(room.Template, "Specopts.ini")) {
        return "The exercise template " + room.Template.string() + " named in " + room.TemplateSource +
               " holds no options file Specopts.ini; the instructor prepares it first.";
    }
    if (std::string problem = FillExerciseDirectory(directory, room.Template); !problem.empty()) return problem;
    return bundled.empty() ? std::string() : FillExerciseDirectory(directory, bundled);
}

}  // namespace

ExerciseDirectoryChoice ChooseExerciseDirectory(const std::optional<std::string>& asked, const fs::path& current,
                                                const fs::path& bundled, const fs::path& user,
                                                const RoomConfiguration& room) {
    std::error_code ec;
    const bool haveBundled = !bundled.empty() && fs::is_directory(bundled, ec);
    if (asked) return Prepared(*asked, bundled, haveBundled);
    ExerciseDirectoryChoice choice;
    if (HoldsExercise(current) || (!haveBundled && room.Directory.empty() && room.Template.empty())) {
        choice.Directory = current;
        return choice;
    }
    if (!room.Error.empty()) {
        choice.Error = room.Error;
        return choice;
    }
    if (!room.Directory.empty()) return Prepared(room.Directory, bundled, haveBundled);
    if (user.empty()) {
        choice.Error = "No exercise directory: neither XDG_DATA_HOME nor HOME names an absolute directory.";
        return choice;
    }
    choice.Directory = user;
    choice.Error = room.Template.empty() ? FillExerciseDirectory(user, bundled)
                                         : FillFromTemplate(user, room, haveBundled ? bundled : fs::path());
    return choice;
}

}  // namespace app
