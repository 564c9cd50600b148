#pragma once

#include <string>

#include "platform/Dialog.h"

namespace platform {
class Window;
}

namespace observatory {

// "COORDIN": where to point the telescope, as right ascension and declination typed in six
// fields. The caller runs it again until Initialize is set: OK sets it only when both coordinates
// were valid (a valid one is stored in the target at once), Cancel sets it together with Cancelled.
// Later runs show the texts as last typed.
class CoordinatesDialog : public platform::Dialog {
public:
    // The target is the telescope's position in radians.
    CoordinatesDialog(platform::Window* parent, long double& targetRA, long double& targetDec);

    void SetupDialog() override;
    void OnCommand(int id) override;

    bool Initialize = true;
    bool Cancelled = false;
    std::string RAHours;
    std::string RAMinutes;
    std::string RASeconds;
    std::string DecDegrees;
    std::string DecMinutes;
    std::string DecSeconds;

private:
    void FillFromTarget();
    bool TakeRA();
    bool TakeDec();

    long double& TargetRA;
    long double& TargetDec;
};

// Runs the dialog until its input is finished; true when the target holds a position to slew to,
// false when it was cancelled.
bool RunCoordinatesDialog(platform::Window* parent, long double& targetRA, long double& targetDec);

}  // namespace observatory
