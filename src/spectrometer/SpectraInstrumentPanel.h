#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "foundation/RandomGenerator.h"
#include "observatory/InstrumentPanel.h"
#include "spectrometer/SaveTarget.h"
#include "spectrometer/SpectraIndex.h"
#include "spectrometer/SpectrometerOwner.h"

namespace accounting {
class LoginRecord;
}

namespace spectrometer {

class SpectrometerWindow;

// This exercise's instrument panel: "Take Reading" opens the spectrometer on the star found, with
// its library spectrum from the spectra index.
class SpectraInstrumentPanel : public observatory::InstrumentPanel {
public:
    SpectraInstrumentPanel(platform::Window* parent, SpectrometerOwner& main, observatory::InstrumentOwner& owner,
                           observatory::TelescopeControl& control, const app::AppSettings& settings,
                           const app::ExerciseOptions& options, const accounting::LoginRecord& login,
                           foundation::RandomGenerator& random);

    void SetupWindow() override;
    // With no star near the pointing the spectrometer reads the sky. A star whose spectrum the index
    // does not give opens nothing, and the telescope controls come back; why (an index that cannot
    // be read or holds nothing, a code past its last) is told once. A library spectrum that cannot
    // be read is told once too: the reading then counts the sky only.
    void OpenInstrument() override;
    // The spectrometer window has gone.
    void SpectrometerClosed();
    // The telescope in use (0 the 0.4 m, 1 the 1 m, 2 the 4 m), for the header of an exported reading.
    std::uint8_t TelescopeInUse() const;

    SpectrometerOwner& MainRef;
    SpectrometerWindow* Spectrometer = nullptr;
    SpectraIndex Index;
    SaveTarget SaveSetup;

private:
    void TellNoSpectrum(std::int32_t code);
    void TellUnreadableLibrary(const std::string& path, int result);

    const accounting::LoginRecord& Login;
    foundation::RandomGenerator& Random;
    bool IndexTold = false;
    std::set<std::string> LibrariesTold;
};

}  // namespace spectrometer
