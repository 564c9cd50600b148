#pragma once

#include "options/OptionsStore.h"
#include "platform/Dialog.h"

namespace options {

// "Startup Parameters/Options": the numbers, switches and password of the exercise, with the file
// names and the telescopes one button away. Ok reads every field into the options at once, a
// changed password is confirmed, and the instructor decides whether the options file is written.
class StartupDialog : public platform::Dialog {
public:
    StartupDialog(platform::Window* parent, app::OptionsStore& store);

    void SetupDialog() override;
    void OnCommand(int id) override;

    // False after Ok when the instructor is to see the dialog again.
    bool Finished = false;

private:
    void ReadFields();
    // Why the typed wavelength range cannot be used; empty when it can.
    std::string WavelengthRefusal();
    void ChangePassword(const std::string& newPassword);
    void OfferToSave();

    app::OptionsStore& store_;
};

// The instructor's options: the dialog again and again until it is finished.
void RunOptionsDialog(platform::Window* parent, app::OptionsStore& store);

}  // namespace options
