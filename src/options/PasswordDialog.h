#pragma once

#include <string>

#include "platform/Dialog.h"

namespace app {

// "Password Required!": at most three attempts at the instructor password.
class PasswordDialog : public platform::Dialog {
public:
    PasswordDialog(platform::Window* parent, const std::string& expected);

    void SetupDialog() override;
    void OnCommand(int id) override;

    bool Accepted = false;
    bool GaveUp = false;
    int Attempts = 0;

private:
    const std::string& expected_;
};

// Runs the password dialog until the password is right or the instructor gives up.
bool AskInstructorPassword(platform::Window* parent, const std::string& expected);

}  // namespace app
