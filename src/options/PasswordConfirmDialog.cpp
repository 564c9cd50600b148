#include "options/PasswordConfirmDialog.h"

#include "options/PasswordCode.h"
#include "platform/MessageBox.h"
#include "resources/OptionsDialogIds.h"

namespace options {

namespace {
constexpr int PasswordLimit = static_cast<int>(app::MaxPasswordLength);
}  // namespace

PasswordConfirmDialog::PasswordConfirmDialog(platform::Window* parent, const std::string& newPassword)
    : Dialog(parent, "PWConf_Dialog"), newPassword_(newPassword) {}

void PasswordConfirmDialog::SetupDialog() { SetField(resources::IdPasswordEntry, "", PasswordLimit); }

void PasswordConfirmDialog::OnCommand(int id) {
    if (id == platform::IdOk) {
        Accepted = Field(resources::IdPasswordEntry, PasswordLimit) == newPassword_;
        if (!Accepted) {
            platform::Beep();
            const int answer =
                platform::MessageBox("Password Change Not Confirmed!\r\nReEnter new PW on Options Dialog",
                                     "Password Not Changed!", platform::MbOkCancel | platform::MbIconStop);
            GaveUp = answer == platform::IdCancel;
        }
        EndDialog(platform::IdOk);
    } else if (id == platform::IdCancel) {
        GaveUp = true;
        EndDialog(platform::IdCancel);
    }
}

}  // namespace options
