#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "options/PasswordCode.h"
#include "options/TelescopeParams.h"

namespace app {

// Sizes of the texts in the options file, NUL included: a text keeps one character less.
inline constexpr std::size_t VersionSize = 13;
inline constexpr std::size_t FileNameSize = 13;
inline constexpr std::size_t PathSize = 81;
inline constexpr std::size_t TableNumberSize = 5;

// The options file: the stored fields back to back, no header, no padding.
inline constexpr std::size_t OptionsFileSize = 758;
using OptionsBytes = std::array<std::uint8_t, OptionsFileSize>;

// Every configurable aspect of the exercise. The texts are cut to their size minus one whenever
// they are set here; whoever else sets one cuts it with the sizes above.
struct ExerciseOptions {
    std::string Version;
    std::string DataDirectory;      // put before every data file name
    std::string LogoBitmap256;
    std::string LogoBitmap16;
    std::string TitleBitmap256;
    std::string TitleBitmap16;
    std::string StarFieldsList;
    std::string HelpFile;
    std::string MainHelpList;
    std::string UserHelpFile;       // empty: no user help
    std::string ReminderFile;       // empty: a plain question on quitting
    std::string SpreadsheetProgram;
    std::string LogFile;
    PasswordWords PasswordCode{};
    std::uint8_t PasswordLength = 0;
    std::string TableNumber;
    std::int8_t UtOffsetHours = 0;  // universal time minus local time
    float BaseMagnitude = 0.0f;
    bool LoginRequired = false;
    bool SmallHelpFont = false;
    bool RestrictTelescopeAccess = false;
    std::array<TelescopeParams, 3> Telescopes;  // 0.4 m, 1 m, 4 m
    std::string SpectraIndexList;
    std::string AtlasFilesList;
    std::string SpectralLineList;
    std::string UnknownsList;
    std::string ClassifyHelpList;
    std::int16_t TimerWaitMs = 0;
    float SkyMagnitude = 0.0f;
    float WavelengthStart = 0.0f;
    float WavelengthEnd = 0.0f;
    std::int16_t BasePhotonCount = 0;
    bool DifferenceOption = false;
    bool LineTableOption = false;
    bool RestrictFileAccess = false;
    bool ShowMagnitudes = false;

    // Not stored: the base magnitude of the telescope in use.
    float EffectiveBaseMagnitude = 0.0f;

    void SetDefaults(const std::string& version, const std::string& defaultPassword);

    // Texts are written NUL-terminated with zeros after the NUL; booleans as 1 or 0.
    OptionsBytes Serialize() const;
    // A text without a NUL inside its size keeps its first size-minus-one characters; any
    // non-zero boolean byte is true. Sets EffectiveBaseMagnitude, as after every load.
    void Deserialize(const OptionsBytes& bytes);
};

// The three telescopes of a new options file: the 0.4 m, the 1 m and the 4 m.
std::array<TelescopeParams, 3> DefaultTelescopes();

// The version stamp at the head of a file's bytes, read as Deserialize reads it; only the first
// VersionSize bytes are looked at.
std::string StoredVersion(const OptionsBytes& bytes);

}  // namespace app
