#include "observatory/InstrumentPanel.h"

#include <cmath>
#include <memory>
#include <string>

#include "options/AppSettings.h"
#include "options/ExerciseOptions.h"
#include "foundation/NumberText.h"
#include "observatory/InstrumentWindow.h"
#include "observatory/SkyView.h"
#include "observatory/TelescopeControl.h"
#include "platform/Canvas.h"
#include "platform/MessageBox.h"
#include "resources/InstrumentIds.h"
#include "resources/ObservatoryIds.h"

namespace observatory {

using resources::instrument::BnTakeReading;

namespace {

bool IsRestricted(std::uint8_t telescope) { return telescope == 1 || telescope == 2; }

}  // namespace

InstrumentPanel::InstrumentPanel(platform::Window* parent, InstrumentOwner& owner, TelescopeControl& control,
                                 const app::AppSettings& settings, const app::ExerciseOptions& options)
    : platform::Window(parent, ""),
      ReadyLamp(*this, {143, 47}),
      Owner(owner),
      Control(control),
      Settings(settings),
      Options(options) {
    Attr.Style = platform::StyleChild;
    Attr.Client = settings.InstrumentPanelRect;
    Attr.Background = platform::LightGray;
    AddButton(BnTakeReading, "Take Reading", platform::Rect::FromSize(5, 36, 125, 23));
    SetAccessibleName("Instrument");
    Control.Instrument = this;
}

void InstrumentPanel::SetupWindow() { EnableButton(BnTakeReading, false); }

void InstrumentPanel::OnButton(int id) {
    if (id == BnTakeReading) TakeReading();
}

// Never while a reading is open, whoever asks: a second reading would open a second instrument window.
void InstrumentPanel::EnableReading(bool enabled) { EnableButton(BnTakeReading, enabled && !InstrumentOpen); }

void InstrumentPanel::EnableTelescopeControls(bool enabled) {
    using namespace resources::observing;
    for (const int id : {BnDome, BnTracking, BnSlewRate, BnNorth, BnSouth, BnEast, BnWest, BnMonitor,
                         BnSetCoordinates}) {
        Control.EnableButton(id, enabled);
    }
}

bool InstrumentPanel::CountUse() {
    const std::uint8_t telescope = Control.Telescope;
    if (!IsRestricted(telescope) || !Options.RestrictTelescopeAccess) return true;
    std::int16_t& uses = Owner.Allocation(telescope);
    if (uses <= 0) {
        platform::Beep();
        platform::MessageBox("Telescope No Longer Available!", "Access Denied", platform::MbOk | platform::MbIconStop);
        Owner.WithdrawAccess(telescope);
        // The open dome starts closing.
        Control.OnButton(resources::observing::BnDome);
        return false;
    }
    const int answer = platform::MessageBox("This will count as 1 use against your current\r\nallocation of " +
                                                foundation::IntToText(uses) + " on this telescope.",
                                            "Limited Access", platform::MbOkCancel | platform::MbIconInformation);
    if (answer != platform::IdOk) return false;
    --uses;
    ShowUses();
    return true;
}

void InstrumentPanel::TakeReading() {
    if (!CountUse()) return;
    const long double ra = Control.RA;
    const long double dec = Control.Dec;
    EnableTelescopeControls(false);
    Target.reset();
    int brightness = 0;
    if (SkyView* sky = Control.Sky) {
        if (const StarRecord* star = sky->Stars.NearestStar(ra, dec, TargetSearchDegrees)) Target = *star;
        brightness = sky->SlitBrightness();
    }
    const bool inSlit = Target && std::fabs(Target->RA - ra) < SlitHalfWidthRA &&
                        std::fabs(Target->Dec - dec) < SlitHalfHeightDec && brightness > 0;
    SlitFactor = inSlit ? 1.0L : 0.0L;
    OpenInstrument();
}

void InstrumentPanel::OpenInstrument() {
    ReadyLamp.Switch(true);
    EnableButton(BnTakeReading, false);
    InstrumentOpen = true;
    InstrumentFrame = Parent()->AddChild(std::make_unique<InstrumentWindow>(Parent(), *this, Settings));
    InstrumentFrame->Show();
}

void InstrumentPanel::InstrumentClosed() {
    InstrumentOpen = false;
    InstrumentFrame = nullptr;
    // When the program ends the panel goes first; there is nothing to give back.
    if (Destroyed()) return;
    EnableButton(BnTakeReading, true);
    EnableTelescopeControls(true);
    ShowUses();
}

void InstrumentPanel::Paint(platform::Canvas& dc) {
    dc.FillRect(platform::Rect{0, 0, 160, 436}, platform::LightGrayBrush);
    DrawUses(dc);
}

void InstrumentPanel::ShowUses() {
    if (Created()) DrawUses(OwnCanvas());
}

void InstrumentPanel::DrawUses(platform::Canvas& dc) {
    const platform::Font font = dc.SelectFont(platform::Font::FixedPitch);
    const platform::BackgroundMode mode = dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    dc.TextOut(30, 10, "INSTRUMENT");
    ReadyLamp.Set(InstrumentOpen);
    ReadyLamp.Draw(dc);
    const std::uint8_t telescope = Control.Telescope;
    std::string description = InstrumentOpen ? "Instrument in use." : "Instrument ready.";
    if (telescope != NoTelescope && Options.RestrictTelescopeAccess && IsRestricted(telescope)) {
        description += " Uses remaining " + foundation::IntToText(Owner.Allocation(telescope)) + ".";
    }
    SetAccessibleText(description);
    if (telescope != NoTelescope) {
        if (Options.RestrictTelescopeAccess && IsRestricted(telescope)) {
            dc.TextOut(30, 80, "Uses");
            dc.TextOut(10, 100, "Remaining");
            dc.SetBackgroundMode(platform::BackgroundMode::Opaque);
            dc.TextOut(95, 100, " " + foundation::IntToText(Owner.Allocation(telescope)) + " ");
        } else {
            // An earlier uses display goes.
            dc.FillRect(platform::Rect{10, 80, 160, 130}, platform::LightGrayBrush);
        }
    }
    dc.SelectFont(font);
    dc.SetBackgroundMode(mode);
}

}  // namespace observatory
