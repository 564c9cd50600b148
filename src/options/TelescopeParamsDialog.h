#pragma once

#include <array>

#include "options/TelescopeParams.h"
#include "platform/Dialog.h"

namespace options {

using TelescopeBlock = std::array<app::TelescopeParams, 3>;  // 0.4 m, 1 m, 4 m

// "Telescope Parameters": names, sites, access and factors of the three telescopes, written into
// the records only on Ok. Numbers that cannot be read take the defaults of a new options file and
// numbers out of range are brought to their nearest limit, without a word.
class TelescopeParamsDialog : public platform::Dialog {
public:
    TelescopeParamsDialog(platform::Window* parent, TelescopeBlock& params);

    void SetupDialog() override;
    void OnCommand(int id) override;

    bool Done = false;

private:
    // The fields as Ok reads them, into `params`.
    void ReadFields(TelescopeBlock& params);

    TelescopeBlock& params_;
};

// Runs the dialog on the options' telescopes until it is done.
void RunTelescopeParams(platform::Window* parent, TelescopeBlock& params);

}  // namespace options
