#include "options/StartupDialog.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "options/PasswordCode.h"
#include "foundation/NumberText.h"
#include "options/CheckBoxGroup.h"
#include "options/FileNamesDialog.h"
#include "options/NumberFields.h"
#include "options/PasswordConfirmDialog.h"
#include "options/TelescopeParamsDialog.h"
#include "platform/MessageBox.h"
#include "resources/OptionsDialogIds.h"

namespace options {

namespace {

using app::ExerciseOptions;
using namespace resources;

constexpr int UtOffsetLimit = 4;
constexpr int MagnitudeLimit = 7;
constexpr int PhotonCountLimit = 7;
constexpr int TimerWaitLimit = 4;
constexpr int WavelengthLimit = 5;
constexpr int TableNumberLimit = static_cast<int>(app::TableNumberSize - 1);
constexpr int PasswordLimit = static_cast<int>(app::MaxPasswordLength);

constexpr int MostUtOffsetHours = 12;
constexpr int MostTimerWaitMs = 1000;

// Fallbacks for numbers that cannot be read; the magnitudes differ from a new file's defaults.
constexpr std::int8_t FallbackUtOffset = 0;
constexpr std::int16_t FallbackTimerWaitMs = 1;
constexpr float FallbackBaseMagnitude = 4.0f;
constexpr float FallbackSkyMagnitude = 18.5f;
constexpr std::int16_t FallbackPhotonCount = 50;
constexpr float FallbackWavelengthStart = 3900.0f;
constexpr float FallbackWavelengthEnd = 4500.0f;
constexpr float NarrowestWavelengthRange = 100.0f;

// The switches in the order of their check boxes, from IdLoginRequired on: bit 0 is the first.
constexpr std::array<bool ExerciseOptions::*, 7> Switches = {
    &ExerciseOptions::LoginRequired,           &ExerciseOptions::DifferenceOption,
    &ExerciseOptions::LineTableOption,         &ExerciseOptions::SmallHelpFont,
    &ExerciseOptions::RestrictTelescopeAccess, &ExerciseOptions::RestrictFileAccess,
    &ExerciseOptions::ShowMagnitudes,
};
static_assert(IdLoginRequired + Switches.size() - 1 == IdShowMagnitudes);

std::uint16_t SwitchBits(const ExerciseOptions& options) {
    std::uint16_t bits = 0;
    for (std::size_t i = 0; i < Switches.size(); ++i) {
        if (options.*Switches[i]) bits = static_cast<std::uint16_t>(bits | (1u << i));
    }
    return bits;
}

void SetSwitches(ExerciseOptions& options, std::uint16_t bits) {
    for (std::size_t i = 0; i < Switches.size(); ++i) options.*Switches[i] = ((bits >> i) & 1u) != 0;
}

std::string StoredPassword(const ExerciseOptions& options) {
    return app::DecodePassword(options.PasswordCode, options.PasswordLength);
}

}  // namespace

StartupDialog::StartupDialog(platform::Window* parent, app::OptionsStore& store)
    : Dialog(parent, "STARTUP"), store_(store) {}

void StartupDialog::SetupDialog() {
    const ExerciseOptions& o = store_.Options();
    SetField(IdUtOffset, foundation::IntToText(o.UtOffsetHours), UtOffsetLimit);
    SetField(IdBaseMagnitude, foundation::RealToText(o.BaseMagnitude, 2), MagnitudeLimit);
    SetField(IdSkyMagnitude, foundation::RealToText(o.SkyMagnitude, 2), MagnitudeLimit);
    SetField(IdBasePhotonCount, foundation::IntToText(o.BasePhotonCount), PhotonCountLimit);
    SetField(IdTimerWait, foundation::IntToText(o.TimerWaitMs), TimerWaitLimit);
    SetField(IdWavelengthStart, foundation::RealToText(o.WavelengthStart, 0), WavelengthLimit);
    SetField(IdWavelengthEnd, foundation::RealToText(o.WavelengthEnd, 0), WavelengthLimit);
    SetField(IdTableNumber, o.TableNumber, TableNumberLimit);
    SetField(IdNewPassword, StoredPassword(o), PasswordLimit);
    SetCheckBoxes(*this, SwitchBits(o), IdLoginRequired, IdShowMagnitudes);
}

void StartupDialog::OnCommand(int id) {
    switch (id) {
        case platform::IdOk: {
            if (const std::string refusal = WavelengthRefusal(); !refusal.empty()) {
                platform::Beep();
                platform::MessageBox(refusal, "Startup Parameters/Options", platform::MbOk | platform::MbIconExclamation);
                break;
            }
            ReadFields();
            const std::string newPassword = Field(IdNewPassword, PasswordLimit);
            Finished = true;
            if (newPassword != StoredPassword(store_.Options())) ChangePassword(newPassword);
            if (Finished) OfferToSave();
            EndDialog(platform::IdOk);
            break;
        }
        case IdFilesButton: RunFileNames(Parent(), store_.Options()); break;
        case IdScopesButton: RunTelescopeParams(Parent(), store_.Options().Telescopes); break;
        case platform::IdCancel:
            Finished = true;
            EndDialog(platform::IdCancel);
            break;
        default: break;
    }
}

void StartupDialog::ReadFields() {
    ExerciseOptions& o = store_.Options();
    o.TableNumber = Field(IdTableNumber, TableNumberLimit);

    // Checked before it is stored in its byte, so that no typed value wraps round into the range.
    const auto ut = WholeNumber(Field(IdUtOffset, UtOffsetLimit));
    o.UtOffsetHours = ut && std::abs(*ut) <= MostUtOffsetHours ? static_cast<std::int8_t>(*ut) : FallbackUtOffset;

    const auto wait = WholeNumber(Field(IdTimerWait, TimerWaitLimit));
    o.TimerWaitMs =
        !wait || *wait < 0 ? FallbackTimerWaitMs : static_cast<std::int16_t>(std::min(*wait, MostTimerWaitMs));

    o.BaseMagnitude = SingleNumber(Field(IdBaseMagnitude, MagnitudeLimit)).value_or(FallbackBaseMagnitude);
    o.EffectiveBaseMagnitude = o.BaseMagnitude;
    o.SkyMagnitude = SingleNumber(Field(IdSkyMagnitude, MagnitudeLimit)).value_or(FallbackSkyMagnitude);

    // At least one photon a step; a count beyond the stored 16 bits is the most they hold.
    const auto photons = WholeNumber(Field(IdBasePhotonCount, PhotonCountLimit));
    o.BasePhotonCount = !photons || *photons < 0
                            ? FallbackPhotonCount
                            : static_cast<std::int16_t>(std::clamp<std::int32_t>(
                                  *photons, 1, std::numeric_limits<std::int16_t>::max()));

    o.WavelengthStart = SingleNumber(Field(IdWavelengthStart, WavelengthLimit)).value_or(FallbackWavelengthStart);
    o.WavelengthEnd = SingleNumber(Field(IdWavelengthEnd, WavelengthLimit)).value_or(FallbackWavelengthEnd);

    SetSwitches(o, ReadCheckBoxes(*this, IdLoginRequired, IdShowMagnitudes));
}

// Spectra, the spectrometer's axis and the classification window's views all run from the Start up
// to the End, and the views need a range of at least this much.
std::string StartupDialog::WavelengthRefusal() {
    const float start = SingleNumber(Field(IdWavelengthStart, WavelengthLimit)).value_or(FallbackWavelengthStart);
    const float end = SingleNumber(Field(IdWavelengthEnd, WavelengthLimit)).value_or(FallbackWavelengthEnd);
    if (end - start >= NarrowestWavelengthRange) return {};
    return "Wavelength Range: the End (" + foundation::RealToText(end, 0) + ") must lie at least " +
           foundation::RealToText(NarrowestWavelengthRange, 0) + " Angstroms above the Start (" +
           foundation::RealToText(start, 0) + ").";
}

void StartupDialog::ChangePassword(const std::string& newPassword) {
    PasswordConfirmDialog confirm(Parent(), newPassword);
    confirm.Execute();
    if (confirm.Accepted) {
        const app::EncodedPassword encoded = app::EncodePassword(newPassword);
        store_.Options().PasswordCode = encoded.Code;
        store_.Options().PasswordLength = encoded.Length;
        platform::MessageBox(
            "        ** Password Change is Confirmed **\r\nYou must save SPECOPTS.INI to complete the change.",
            "Password Confirmed", platform::MbOk | platform::MbIconInformation);
    } else {
        Finished = confirm.GaveUp;
    }
}

void StartupDialog::OfferToSave() {
    const int answer = platform::MessageBox("Save New Values in SPECOPTS.INI?", "Use as Defaults?",
                                            platform::MbYesNoCancel | platform::MbIconQuestion);
    if (answer == platform::IdYes) {
        store_.Save();
    } else if (answer == platform::IdCancel) {
        Finished = false;
    }
}

void RunOptionsDialog(platform::Window* parent, app::OptionsStore& store) {
    bool finished = false;
    while (!finished) {
        StartupDialog dialog(parent, store);
        dialog.Execute();
        finished = dialog.Finished;
    }
}

}  // namespace options
