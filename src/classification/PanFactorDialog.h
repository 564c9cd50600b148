#pragma once

#include "platform/Dialog.h"

namespace platform {
class Window;
}

namespace classification {

inline constexpr int PanFactorField = 101;
// The field shows and keeps this many characters: "0.20".
inline constexpr int PanFactorLength = 4;

// "PANFCTR_DLG": the fraction of the view one pan step shifts. OK takes a valid value
// (0.0 < n <= 1.0) and finishes, or beeps and leaves the dialog unfinished; Cancel finishes.
class PanFactorDialog : public platform::Dialog {
public:
    PanFactorDialog(platform::Window* parent, long double& panFactor);

    void SetupDialog() override;
    void OnCommand(int id) override;

    bool Finished = false;

private:
    long double& panFactor_;
};

// Runs the dialog again until a valid factor was entered or it was cancelled.
void RunPanFactorDialog(platform::Window* parent, long double& panFactor);

}  // namespace classification
