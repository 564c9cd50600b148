#include "observatory/CoordinatesDialog.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "foundation/Calendar.h"
#include "foundation/MathHelpers.h"
#include "foundation/NumberText.h"
#include "foundation/Sexagesimal.h"
#include "platform/MessageBox.h"
#include "resources/ObservatoryIds.h"

namespace observatory {

using namespace resources::observing;

namespace {

constexpr long double FullTurn = 2.0L * std::numbers::pi_v<long double>;

// The characters each field keeps, in the order of the fields.
struct FieldSpec {
    int Id;
    int Length;
};
// Each field with the buffer it is read into.
std::array<std::pair<FieldSpec, std::string*>, 6> Buffers(CoordinatesDialog& d) {
    return {{{{IdRAHours, 2}, &d.RAHours},
             {{IdRAMinutes, 2}, &d.RAMinutes},
             {{IdRASeconds, 5}, &d.RASeconds},
             {{IdDecDegrees, 3}, &d.DecDegrees},
             {{IdDecMinutes, 2}, &d.DecMinutes},
             {{IdDecSeconds, 4}, &d.DecSeconds}}};
}

void InputError(const char* text) { platform::MessageBox(text, "Input Error", platform::MbOk | platform::MbIconExclamation); }

}  // namespace

CoordinatesDialog::CoordinatesDialog(platform::Window* parent, long double& targetRA, long double& targetDec)
    : platform::Dialog(parent, "COORDIN"), TargetRA(targetRA), TargetDec(targetDec) {}

void CoordinatesDialog::FillFromTarget() {
    foundation::ClockTime ra;
    foundation::RadiansToTime(TargetRA, ra);
    RAHours = foundation::IntToText(ra.Hour);
    RAMinutes = foundation::IntToText(ra.Minute);
    RASeconds = foundation::RealToText(ra.Second, 2);

    foundation::Sexagesimal dec = foundation::ToSexagesimal(foundation::RadToDeg(TargetDec));
    // Seconds that would show as 60.0 carry into the minutes and on into the degrees.
    if (dec.Seconds + 0.05L >= 60.0L) {
        dec.Seconds = 0.0L;
        if (++dec.Minutes == 60) {
            dec.Minutes = 0;
            if (++dec.Whole == 360) dec.Whole = 0;
        }
    }
    DecDegrees = (dec.Sign < 0 ? "-" : "") + foundation::IntToText(dec.Whole);
    DecMinutes = foundation::IntToText(dec.Minutes);
    DecSeconds = foundation::RealToText(dec.Seconds, 1);
}

void CoordinatesDialog::SetupDialog() {
    if (Initialize) {
        Initialize = false;
        Cancelled = false;
        FillFromTarget();
    }
    for (const auto& [spec, text] : Buffers(*this)) SetField(spec.Id, *text, spec.Length);
}

bool CoordinatesDialog::TakeRA() {
    if (!foundation::IsIntegerText(RAHours) || !foundation::IsIntegerText(RAMinutes) ||
        !foundation::IsRealText(RASeconds)) {
        return false;
    }
    const std::int32_t hours = foundation::TextToInt(RAHours);
    const std::int32_t minutes = foundation::TextToInt(RAMinutes);
    const float seconds = static_cast<float>(foundation::TextToReal(RASeconds));
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0.0f || seconds > 60.0f) return false;
    TargetRA = (hours / 24.0L + minutes / 1440.0L + seconds / 86400.0L) * FullTurn;
    return true;
}

bool CoordinatesDialog::TakeDec() {
    if (!foundation::IsIntegerText(DecDegrees) || !foundation::IsIntegerText(DecMinutes) ||
        !foundation::IsRealText(DecSeconds)) {
        return false;
    }
    const std::int32_t degrees = foundation::TextToInt(DecDegrees);
    const std::int32_t minutes = foundation::TextToInt(DecMinutes);
    const float seconds = static_cast<float>(foundation::TextToReal(DecSeconds));
    if (degrees < -89 || degrees > 89 || minutes < 0 || minutes > 59 || seconds < 0.0f || seconds > 60.0f) return false;
    // "-0" keeps its sign: -0 degrees 30 minutes is half a degree south.
    const bool south = degrees < 0 || (degrees == 0 && DecDegrees.starts_with('-'));
    const long double value = std::abs(degrees) + minutes / 60.0L + seconds / 3600.0L;
    TargetDec = foundation::DegToRad(south ? -value : value);
    return true;
}

void CoordinatesDialog::OnCommand(int id) {
    if (id == platform::IdCancel) {
        Initialize = true;
        Cancelled = true;
        EndDialog(id);
        return;
    }
    if (id != platform::IdOk) return;
    Initialize = false;
    for (const auto& [spec, text] : Buffers(*this)) *text = Field(spec.Id, spec.Length);
    if (platform::MessageBox("Have You Finished Entering Coordinates?", "Input Finished",
                             platform::MbYesNo | platform::MbIconQuestion) == platform::IdNo) {
        EndDialog(id);
        return;
    }
    const bool raValid = TakeRA();
    if (!raValid) InputError("Right Ascension is Invalid");
    const bool decValid = TakeDec();
    if (!decValid) InputError("Declination is Invalid");
    Initialize = raValid && decValid;
    EndDialog(id);
}

bool RunCoordinatesDialog(platform::Window* parent, long double& targetRA, long double& targetDec) {
    CoordinatesDialog dialog(parent, targetRA, targetDec);
    do {
        dialog.Execute();
    } while (!dialog.Initialize);
    return !dialog.Cancelled;
}

}  // namespace observatory
