#pragma once

#include <string>

#include "accounting/LoginRecord.h"
#include "platform/Dialog.h"

namespace platform {
class Window;
}

namespace accounting {

// Controls of the "LOGIN" template.
inline constexpr int FirstNameField = 1011;  // Student # 1 .. # 4 are 1011 .. 1014
inline constexpr int TableNumberField = 1015;

// The students enter their names and table number. The dialog closes after every OK; only Yes
// to "Have You Finished Logging In?" or OK to "You Didn't Enter Anything!" accepts the login.
class LoginDialog : public platform::Dialog {
public:
    LoginDialog(platform::Window* parent, LoginRecord& login);

    bool Accepted() const { return accepted_; }

    void SetupDialog() override;
    void OnCommand(int id) override;

private:
    void Confirm();

    LoginRecord& login_;
    std::string initialTable_;
    bool accepted_ = false;
};

// Shows the login dialog until the students have accepted a login.
void RunLogin(platform::Window* parent, LoginRecord& login);

}  // namespace accounting
