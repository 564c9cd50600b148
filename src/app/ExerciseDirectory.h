#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/RoomConfiguration.h"

namespace app {

// Whether `directory` holds an exercise: an options file or a star field list, in any case.
bool HoldsExercise(const std::filesystem::path& directory);

// The per-user exercise directory: $XDG_DATA_HOME/orve-spectra/exercise, with the XDG default
// ~/.local/share when the variable is unset or not absolute; empty when neither can be had.
std::filesystem::path UserExerciseDirectory(const char* xdgDataHome, const char* home);

// Copies the files of `bundled` that `directory` lacks into it (made first if need be); files
// already there are never overwritten, so an instructor's changes stay. Returns an error text.
std::string FillExerciseDirectory(const std::filesystem::path& directory, const std::filesystem::path& bundled);

struct ExerciseDirectoryChoice {
    std::filesystem::path Directory;
    std::string Error;  // a sentence for the user; empty when Directory is ready
};

// Where this start runs: the directory asked for; else the current one when it holds an exercise
// (or when there is nothing to fill another with); else the room's shared directory; else the
// per-user directory, filled from the room's template when there is one, from the bundled data
// otherwise. A directory asked for or shared that holds no exercise is filled with the bundled data.
ExerciseDirectoryChoice ChooseExerciseDirectory(const std::optional<std::string>& asked,
                                                const std::filesystem::path& current,
                                                const std::filesystem::path& bundled,
                                                const std::filesystem::path& user,
                                                const RoomConfiguration& room = {});

}  // namespace app
