#include "options/PasswordDialog.h"

#include "platform/MessageBox.h"

namespace app {

namespace {
constexpr int PasswordField = 101;
constexpr int PasswordLimit = 16;
constexpr int MaxAttempts = 3;
}  // namespace

PasswordDialog::PasswordDialog(platform::Window* parent, const std::string& expected)
    : Dialog(parent, "PW_Dialog"), expected_(expected) {}

void PasswordDialog::SetupDialog() { SetField(PasswordField, "", PasswordLimit); }

void PasswordDialog::OnCommand(int id) {
    if (id == platform::IdOk) {
        ++Attempts;
        Accepted = Field(PasswordField, PasswordLimit) == expected_;
        if (!Accepted) {
            platform::Beep();
            if (Attempts >= MaxAttempts) {
                platform::MessageBox("Too Many Invalid Passwords!", "Options Access Denied!",
                                     platform::MbOk | platform::MbIconStop);
                GaveUp = true;
            }
        }
        EndDialog(platform::IdOk);
    } else if (id == platform::IdCancel) {
        GaveUp = true;
        EndDialog(platform::IdCancel);
    }
}

bool AskInstructorPassword(platform::Window* parent, const std::string& expected) {
    PasswordDialog dialog(parent, expected);
    while (!dialog.Accepted && !dialog.GaveUp) dialog.Execute();
    return dialog.Accepted;
}

}  // namespace app
