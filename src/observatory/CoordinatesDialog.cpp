#include "observatory/CoordinatesDialog.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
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
struct FieldLimit {
    int Id;
    int Length;
};
// Each field with the buffer it is read into.
std::array<std::pair<FieldLimit, std::string*>, 6> Buffers(CoordinatesDialog& d) {
    return {{{{IdRAHours, 2}, &d.RAHours},
             {{IdRAMinutes, 2}, &d.RAMinutes},
             {{IdRASeconds, 5}, &d.RASeconds},
             {{IdDecDegrees, 3}, &d.DecDegrees},
             {{IdDecMinutes, 2}, &d.DecMinutes},
             {{IdDecSeconds, 4}, &d.DecSeconds}}};
}

// A coordinate as typed: whole hours or degrees, minutes, and seconds held as a single.
struct Typed {
    std::int32_t Whole;
    std::int32_t Minutes;
    float Seconds;
};

// The three texts when they read as integer, integer and real within their ranges (60 seconds
// included); an empty text reads as 0.
std::optional<Typed> ReadTyped(const std::string& whole, const std::string& minutes, const std::string& seconds,
                               std::int32_t leastWhole, std::int32_t mostWhole) {
    if (!foundation::IsIntegerText(whole) || !foundation::IsIntegerText(minutes) || !foundation::IsRealText(seconds)) {
        return std::nullopt;
    }
    const Typed typed{foundation::TextToInt(whole), foundation::TextToInt(minutes),
                      static_cast<float>(foundation::TextToReal(seconds))};
    if (typed.Whole < leastWhole || typed.Whole > mostWhole || typed.Minutes < 0 || typed.Minutes > 59 ||
        typed.Seconds < 0.0f || typed.Seconds > 60.0f) {
        return std::nullopt;
    }
    return typed;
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
    for (const auto& [field, text] : Buffers(*this)) SetField(field.Id, *text, field.Length);
}

bool CoordinatesDialog::TakeRA() {
    const std::optional<Typed> ra = ReadTyped(RAHours, RAMinutes, RASeconds, 0, 23);
    if (!ra) return false;
    TargetRA = (ra->Whole / 24.0L + ra->Minutes / 1440.0L + ra->Seconds / 86400.0L) * FullTurn;
    return true;
}

bool CoordinatesDialog::TakeDec() {
    const std::optional<Typed> dec = ReadTyped(DecDegrees, DecMinutes, DecSeconds, -89, 89);
    if (!dec) return false;
    // "-0" keeps its sign: -0 degrees 30 minutes is half a degree south.
    const bool south = dec->Whole < 0 || (dec->Whole == 0 && DecDegrees.starts_with('-'));
    const long double value = std::abs(dec->Whole) + dec->Minutes / 60.0L + dec->Seconds / 3600.0L;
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
    for (const auto& [field, text] : Buffers(*this)) *text = Field(field.Id, field.Length);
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
