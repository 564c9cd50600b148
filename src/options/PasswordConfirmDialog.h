#pragma once

#include <string>

#include "platform/Dialog.h"

namespace options {

// "Confirm Password Change": the new password typed once more. A wrong entry is told; the
// instructor then goes back to the options (OK) or gives the change up (Cancel).
class PasswordConfirmDialog : public platform::Dialog {
public:
    PasswordConfirmDialog(platform::Window* parent, const std::string& newPassword);

    void SetupDialog() override;
    void OnCommand(int id) override;

    bool Accepted = false;
    bool GaveUp = false;

private:
    const std::string& newPassword_;
};

}  // namespace options
