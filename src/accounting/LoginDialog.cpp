#include "accounting/LoginDialog.h"

#include "accounting/FileStem.h"
#include "platform/MessageBox.h"

namespace accounting {

namespace {

int NameField(int number) { return FirstNameField + number - 1; }

bool AnyName(const LoginRecord& login) {
    for (int number = 1; number <= NameCount; ++number) {
        if (!login.Name(number).empty()) return true;
    }
    return false;
}

}  // namespace

LoginDialog::LoginDialog(platform::Window* parent, LoginRecord& login) : Dialog(parent, "LOGIN"), login_(login) {}

void LoginDialog::SetupDialog() {
    accepted_ = false;
    for (int number = 1; number <= NameCount; ++number) {
        SetField(NameField(number), login_.Name(number), static_cast<int>(NameLength));
    }
    SetField(TableNumberField, login_.TableNumber(), static_cast<int>(TableNumberLength));
    initialTable_ = login_.TableNumber();
}

void LoginDialog::OnCommand(int id) {
    if (id == platform::IdOk) {
        Confirm();
    } else {
        Dialog::OnCommand(id);
    }
}

void LoginDialog::Confirm() {
    for (int number = 1; number <= NameCount; ++number) {
        login_.SetName(number, Field(NameField(number), static_cast<int>(NameLength)));
    }
    login_.SetTableNumber(Field(TableNumberField, static_cast<int>(TableNumberLength)));

    int answer = 0;
    if (AnyName(login_) || login_.TableNumber() != initialTable_) {
        answer = platform::MessageBox("Have You Finished Logging In?", "Login Complete",
                                      platform::MbYesNo | platform::MbIconQuestion);
    } else {
        answer = platform::MessageBox("You Didn't Enter Anything!", "No Input",
                                      platform::MbOkCancel | platform::MbIconExclamation);
    }
    if (answer == platform::IdOk) login_.SetName(1, NotLoggedInName);
    accepted_ = answer == platform::IdOk || answer == platform::IdYes;
    login_.SetFileStem(MakeFileStem(login_.Name1(), answer == platform::IdYes));
    EndDialog(platform::IdOk);
}

void RunLogin(platform::Window* parent, LoginRecord& login) {
    bool accepted = false;
    while (!accepted) {
        LoginDialog dialog(parent, login);
        dialog.Execute();
        accepted = dialog.Accepted();
    }
}

}  // namespace accounting
