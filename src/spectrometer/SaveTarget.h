#pragma once

#include <cstddef>
#include <string>

#include "accounting/LoginRecord.h"
#include "options/ExerciseOptions.h"
#include "foundation/FixedText.h"
#include "platform/Window.h"

namespace spectrometer {

// Saved readings are named with the first characters of the login's file stem.
inline constexpr std::size_t FilePrefixLength = 5;

// What saving a reading needs of the window that hosts the spectrometer. The references never own.
struct SaveTarget {
    SaveTarget() = default;
    SaveTarget(platform::Window* owner, const accounting::LoginRecord& login, const app::ExerciseOptions& options)
        : Owner(owner),
          LoginRef(&login),
          OptionsRef(&options),
          FilePrefix(foundation::CutText(login.FileStem(), FilePrefixLength)) {}

    platform::Window* Owner = nullptr;  // owns the dialogs and message boxes of saving
    const accounting::LoginRecord* LoginRef = nullptr;
    const app::ExerciseOptions* OptionsRef = nullptr;
    std::string FilePrefix;
};

}  // namespace spectrometer
