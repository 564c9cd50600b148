#include "observatory/TelescopeControl.h"

#include <cmath>
#include <numbers>

#include "options/AppSettings.h"
#include "options/ExerciseOptions.h"
#include "foundation/MathHelpers.h"
#include "foundation/NumberText.h"
#include "observatory/CoordinatesDialog.h"
#include "observatory/InstrumentPanel.h"
#include "observatory/ObservingTexts.h"
#include "platform/Canvas.h"

namespace observatory {

using namespace resources::observing;

namespace {

constexpr long double HoursPerRadian = 24.0L / (2.0L * std::numbers::pi_v<long double>);
constexpr int AccessDelaySpreadMs = 4000;
// A slew takes this long, and this much more per degree from the target to its field's centre.
constexpr int SlewBaseMs = 2000;
constexpr long double SlewMsPerDegree = 30.0L;
constexpr platform::Point NameAt{160, 4};
constexpr std::size_t NameBlanks = 38;
constexpr platform::Point RATextAt{25, 240};
constexpr platform::Point DecTextAt{25, 275};

const char* DomeText(Dome state) {
    switch (state) {
        case Dome::Open: return "   Open  ";
        case Dome::Closed: return "  Closed ";
        case Dome::Opening: return " Opening ";
        case Dome::Closing: return " Closing ";
    }
    return "";
}

MotionState MotionOf(Direction direction) {
    return static_cast<MotionState>(static_cast<int>(direction) + static_cast<int>(MotionState::North));
}

bool IsDirection(MotionState motion) { return motion >= MotionState::North && motion <= MotionState::West; }

Direction DirectionOf(MotionState motion) {
    return static_cast<Direction>(static_cast<int>(motion) - static_cast<int>(MotionState::North));
}

}  // namespace

TelescopeControl::TelescopeControl(platform::Window* parent, ObservatoryOwner& owner,
                                   const app::AppSettings& settings, const app::ExerciseOptions& options,
                                   foundation::RandomGenerator& random)
    : platform::Window(parent, ""),
      NorthLamp(*this, {77, 120}),
      SouthLamp(*this, {77, 215}),
      EastLamp(*this, {20, 167}),
      WestLamp(*this, {135, 167}),
      SlewLamp(*this, {77, 405}),
      MonitorLamp(*this, {120, 311}),
      Owner(owner),
      Settings(settings),
      Options(options),
      Random(random),
      Directions{{{BnNorth, Direction::North}, {BnSouth, Direction::South}, {BnEast, Direction::East},
                  {BnWest, Direction::West}}} {
    Attr.Style = platform::StyleChild;
    Attr.Client = settings.ControlPanelRect;
    Attr.Background = platform::LightGray;
    SetAccessibleName("Telescope control");
    using platform::Rect;
    AddButton(BnDome, "Dome", Rect::FromSize(5, 36, 53, 23));
    AddButton(BnTracking, "Tracking", Rect::FromSize(5, 61, 77, 23));
    AddButton(BnSlewRate, "Slew Rate", Rect::FromSize(5, 86, 85, 23));
    // East is on the left, as in the sky view.
    AddButton(BnNorth, "N", Rect::FromSize(65, 130, 25, 25), true);
    AddButton(BnSouth, "S", Rect::FromSize(65, 180, 25, 25), true);
    AddButton(BnEast, "E", Rect::FromSize(30, 155, 25, 25), true);
    AddButton(BnWest, "W", Rect::FromSize(100, 155, 25, 25), true);
    AddButton(BnMonitor, "Monitor", Rect::FromSize(5, 299, 100, 23));
    AddButton(BnSetCoordinates, "Set Coordinates", Rect::FromSize(5, 370, 150, 23));
}

void TelescopeControl::SetupWindow() {
    EnableButton(BnDome, false);
    EnableButton(BnTracking, false);
    EnableMotionControls(false);
}

void TelescopeControl::EnableMotionControls(bool enabled) {
    for (const int id : {BnSlewRate, BnNorth, BnSouth, BnEast, BnWest, BnMonitor, BnSetCoordinates}) {
        EnableButton(id, enabled);
    }
}

void TelescopeControl::EnableReading(bool enabled) {
    if (Instrument != nullptr) Instrument->EnableReading(enabled);
}

platform::IndicatorLamp* TelescopeControl::LampOf(MotionState motion) {
    switch (motion) {
        case MotionState::North: return &NorthLamp;
        case MotionState::South: return &SouthLamp;
        case MotionState::East: return &EastLamp;
        case MotionState::West: return &WestLamp;
        case MotionState::Slewing: return &SlewLamp;
        default: return nullptr;
    }
}

TelescopeControl::DirectionButton* TelescopeControl::ButtonOf(int id) {
    for (DirectionButton& button : Directions) {
        if (button.Id == id) return &button;
    }
    return nullptr;
}

void TelescopeControl::StartDrift() {
    if (Tracking) {
        Motion = MotionState::None;
        return;
    }
    Motion = MotionState::Drifting;
    SetTimer(MotionTimer, DriftIntervalMs);
}

void TelescopeControl::SelectTelescope(std::uint8_t k) {
    Telescope = k;
    const app::TelescopeParams& params = Options.Telescopes[k];
    Sky->SetClassOffsets(static_cast<std::int16_t>(std::lrint(params.FinderFactor)),
                         static_cast<std::int16_t>(std::lrint(params.ScopeFactor)));
    Owner.EnableObservingMenus(false);
    if (DomeState != Dome::Open) {
        StartAccess();
    } else {
        // The dome closes first; the access follows when it is shut.
        DomeState = Dome::Closing;
        EnableMotionControls(false);
        EnableReading(false);
        Sky->DrawDome(SlitFraction);
        SetTimer(DomeTimer, Settings.DomeTickMs);
    }
    Tracking = false;
    EnableButton(BnTracking, false);
    EnableButton(BnDome, false);
    RepaintPanel();
    Motion = MotionState::ChangingTelescope;
    Moving = true;
}

void TelescopeControl::StartAccess() {
    SlewLamp.Switch(true);
    Sky->ShowAccessing(Options.Telescopes[Telescope]);
    if (!Tracking) KillTimer(MotionTimer);
    SetTimer(AccessTimer, static_cast<int>(Random.Random(AccessDelaySpreadMs)) + Settings.AccessDelayMs);
}

void TelescopeControl::EndAccess() {
    KillTimer(AccessTimer);
    Tracking = false;
    EnableButton(BnDome, true);
    SlewLamp.Switch(false);
    // The sky drifts again once the dome is open.
    Motion = MotionState::Drifting;
    RepaintPanel();
    Sky->Redraw(false);
    ShowTelescopeName();
    Owner.EnableObservingMenus(true);
}

void TelescopeControl::OnDome() {
    if (DomeState == Dome::Closed || DomeState == Dome::Closing) {
        DomeState = Dome::Opening;
        EnableButton(BnTracking, false);
    } else {
        DomeState = Dome::Closing;
        EnableButton(BnTracking, false);
        EnableMotionControls(false);
        EnableReading(false);
    }
    RepaintPanel();
    Sky->DrawDome(SlitFraction);
    Owner.EnableObservingMenus(false);
    SetTimer(DomeTimer, Settings.DomeTickMs);
}

void TelescopeControl::MoveDome() {
    if (DomeState == Dome::Opening) {
        SlitFraction += Settings.DomeStep;
        Sky->DrawDome(SlitFraction);
        if (SlitFraction < 1.0L) return;
        KillTimer(DomeTimer);
        SlitFraction = 1.0L;
        DomeState = Dome::Open;
        StartDrift();
        Sky->Redraw(true);
        RepaintPanel();
        EnableButton(BnTracking, true);
        Owner.EnableObservingMenus(true);
        if (Tracking) EnableMotionControls(true);
        if (Tracking) EnableReading(!FinderView);
    } else if (DomeState == Dome::Closing) {
        SlitFraction -= Settings.DomeStep;
        Sky->DrawDome(SlitFraction);
        if (SlitFraction > 0.0L) return;
        KillTimer(DomeTimer);
        SlitFraction = 0.0L;
        DomeState = Dome::Closed;
        if (Motion == MotionState::ChangingTelescope) {
            StartAccess();
        } else {
            Owner.EnableObservingMenus(true);
            // The closed dome shows, and with tracking on its button can turn it off.
            Sky->Redraw(false);
        }
        RepaintPanel();
    }
}

void TelescopeControl::OnTracking() {
    Tracking = !Tracking;
    if (!Tracking) {
        SetTimer(MotionTimer, DriftIntervalMs);
        Motion = MotionState::Drifting;
        EnableMotionControls(false);
        EnableReading(false);
        // Tracking goes on again only with the dome open, where the button is enabled again.
        if (DomeState == Dome::Closed) EnableButton(BnTracking, false);
    } else {
        KillTimer(MotionTimer);
        Motion = MotionState::None;
        EnableMotionControls(true);
        EnableReading(!FinderView);
    }
    RepaintPanel();
}

// The rate shown is RateFactor x SlewStep: 1, 2, 4, 8, 16 and round again.
void TelescopeControl::OnSlewRate() {
    switch (RateFactor * Sky->SlewStep) {
        case 1: RateFactor = 2; break;
        case 2: RateFactor = 4; break;
        case 4: Sky->SlewStep = 2; break;
        case 8: Sky->SlewStep = 4; break;
        case 16:
            RateFactor = 1;
            Sky->SlewStep = 1;
            break;
        default: break;
    }
    RepaintPanel();
}

void TelescopeControl::OnMonitor() {
    FinderView = !FinderView;
    // The telescope is not to be moved away while the instrument looks through it.
    Owner.EnableObservingMenus(FinderView);
    EnableReading(!FinderView);
    Sky->ShowMessage(platform::BlackBrush, "Changing View");
    Sky->Redraw(false);
    RepaintPanel();
}

void TelescopeControl::OnSetCoordinates() {
    CoordRA = RA / HoursPerRadian;
    CoordDec = foundation::DegToRad(Dec);
    if (!RunCoordinatesDialog(this, CoordRA, CoordDec)) return;
    SlewTo(CoordRA * HoursPerRadian, foundation::RadToDeg(CoordDec));
}

void TelescopeControl::SlewTo(long double ra, long double dec) {
    RA = ra;
    Dec = dec;
    Sky->PointingChanged();
    ShowRA(ra);
    ShowDec(dec);
    if (DomeState != Dome::Open) return;
    Sky->ShowMessage(platform::BlackBrush, "Telescope is Slewing");
    // The slew takes longer the farther the target lies from its field's centre.
    const long double distance = Sky->IdentifyField();
    Motion = MotionState::Slewing;
    Moving = true;
    EnableButton(BnTracking, false);
    SlewLamp.Switch(true);
    SetTimer(MotionTimer, static_cast<int>(std::lrint(distance * SlewMsPerDegree)) + SlewBaseMs);
}

void TelescopeControl::EndSlew() {
    KillTimer(MotionTimer);
    Moving = false;
    StartDrift();
    Sky->Redraw(false);
    RepaintPanel();
    SlewLamp.Switch(false);
    // A reading taken while the telescope slewed holds the telescope where it is until the reading
    // closes, which gives the buttons back.
    if (Instrument != nullptr && Instrument->InstrumentOpen) return;
    EnableButton(BnTracking, true);
    if (Tracking) EnableMotionControls(true);
    if (Tracking) EnableReading(!FinderView);
}

void TelescopeControl::StartMove(Direction direction) {
    if (Moving) StopMove();
    Moving = true;
    EnableButton(BnTracking, false);
    Motion = MotionOf(direction);
    LampOf(Motion)->Switch(true);
    SetTimer(MotionTimer, static_cast<int>(std::lrint(Settings.StepTimeBase / RateFactor * 250.0L)));
}

void TelescopeControl::StopMove() {
    Moving = false;
    EnableButton(BnTracking, true);
    KillTimer(MotionTimer);
    if (IsDirection(Motion)) {
        LampOf(Motion)->Switch(false);
        Directions[static_cast<int>(DirectionOf(Motion))].Pressed = false;
    }
    Motion = MotionState::None;
}

void TelescopeControl::OnButton(int id) {
    if (Sky == nullptr) return;
    switch (id) {
        case BnDome: OnDome(); break;
        case BnTracking: OnTracking(); break;
        case BnSlewRate: OnSlewRate(); break;
        case BnMonitor: OnMonitor(); break;
        case BnSetCoordinates: OnSetCoordinates(); break;
        default: break;
    }
}

// The telescope moves for as long as a direction button is held down.
void TelescopeControl::OnButtonMouse(int id, platform::ButtonAction action) {
    DirectionButton* button = ButtonOf(id);
    if (button == nullptr || Sky == nullptr) return;
    if (action == platform::ButtonAction::Pressed) {
        if (button->Pressed) return;
        button->Pressed = true;
        StartMove(button->Towards);
    } else if (button->Pressed) {
        button->Pressed = false;
        StopMove();
    }
}

void TelescopeControl::OnTimer(int id) {
    if (Sky == nullptr) return;
    switch (id) {
        case MotionTimer: OnMotionTimer(); break;
        case AccessTimer:
            if (Motion == MotionState::ChangingTelescope) EndAccess();
            break;
        case DomeTimer: MoveDome(); break;
        default: break;
    }
}

void TelescopeControl::OnMotionTimer() {
    if (DomeState != Dome::Open) {
        // Behind the closed dome the sky keeps turning, unseen.
        if (!Tracking) {
            Sky->OffsetX += 1.0L;
            ShowRA(Sky->CentreRA());
        }
        return;
    }
    if (Motion == MotionState::Drifting) {
        if (!Tracking) Sky->Drift();
    } else if (IsDirection(Motion)) {
        if (Tracking) Sky->Step(DirectionOf(Motion));
    } else if (Motion == MotionState::Slewing) {
        EndSlew();
    }
}

void TelescopeControl::DrawPositionText(platform::Canvas& dc, int y, const std::string& text) {
    const platform::Font font = dc.SelectFont(platform::Font::FixedPitch);
    const platform::BackgroundMode mode = dc.SetBackgroundMode(platform::BackgroundMode::Opaque);
    dc.TextOut(RATextAt.X, y, text);
    dc.SelectFont(font);
    dc.SetBackgroundMode(mode);
}

void TelescopeControl::ShowRA(long double ra) {
    RA = ra;
    DrawPositionText(OwnCanvas(), RATextAt.Y, RightAscensionText(ra));
    Describe();
}

void TelescopeControl::ShowDec(long double dec) {
    Dec = dec;
    DrawPositionText(OwnCanvas(), DecTextAt.Y, DeclinationText(dec));
    Describe();
}

void TelescopeControl::DrawPanelTexts(platform::Canvas& dc) {
    const platform::Font font = dc.SelectFont(platform::Font::FixedPitch);
    const platform::BackgroundMode mode = dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    dc.TextOut(32, 10, "TELESCOPE");
    dc.TextOut(10, 225, "Right Ascension ");
    dc.TextOut(10, 260, "Declination ");
    dc.TextOut(130, 305, "On");
    dc.SetBackgroundMode(platform::BackgroundMode::Opaque);
    dc.TextOut(67, 40, DomeText(DomeState));
    dc.TextOut(91, 65, Tracking ? "  ON " : " OFF ");
    dc.TextOut(99, 90, foundation::RealToText(RateFactor * (Sky != nullptr ? Sky->SlewStep : 1), 3, 0) + " ");
    dc.TextOut(RATextAt.X, RATextAt.Y, RightAscensionText(RA));
    dc.TextOut(DecTextAt.X, DecTextAt.Y, DeclinationText(Dec));
    const long double fieldHeight = Sky != nullptr ? Sky->Proj.DecSpan : 0.0L;
    if (DomeState != Dome::Open) {
        dc.TextOut(20, 325, "    Monitor   ");
        dc.TextOut(20, 345, "    is Off    ");
    } else if (FinderView) {
        dc.TextOut(20, 325, "    Finder    ");
        dc.TextOut(20, 345, DeclinationText(fieldHeight));
    } else {
        dc.TextOut(20, 325, "  Instrument  ");
        dc.TextOut(20, 345, DeclinationText(fieldHeight / Settings.InstrumentZoom));
    }
    dc.SelectFont(font);
    dc.SetBackgroundMode(mode);
    platform::IndicatorLamp* moving = Moving ? LampOf(Motion) : nullptr;
    for (platform::IndicatorLamp* lamp : {&NorthLamp, &SouthLamp, &EastLamp, &WestLamp, &SlewLamp, &MonitorLamp}) {
        lamp->Set(lamp == moving || (lamp == &MonitorLamp && DomeState == Dome::Open));
        lamp->Draw(dc);
    }
    if (Instrument != nullptr) Instrument->ShowUses();
}

void TelescopeControl::Paint(platform::Canvas& dc) {
    dc.FillRect(platform::Rect{0, 0, 160, 436}, platform::LightGrayBrush);
    DrawPanelTexts(dc);
    ShowTelescopeName();
    Describe();
}

void TelescopeControl::RepaintPanel() { Paint(OwnCanvas()); }

void TelescopeControl::ShowTelescopeName() {
    platform::Canvas& dc = Parent()->OwnCanvas();
    const platform::Font font = dc.SelectFont(platform::Font::FixedPitch);
    const platform::BackgroundMode mode = dc.SetBackgroundMode(platform::BackgroundMode::Opaque);
    const platform::Color background = dc.SetBackgroundColor(platform::LightGray);
    dc.TextOut(NameAt.X, NameAt.Y, std::string(NameBlanks, ' '));
    if (Telescope != NoTelescope) {
        dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
        dc.TextOut(NameAt.X, NameAt.Y, Options.Telescopes[Telescope].Name);
    }
    dc.SelectFont(font);
    dc.SetBackgroundMode(mode);
    dc.SetBackgroundColor(background);
}

void TelescopeControl::PaintObservingDisplay(platform::Canvas& dc, const foundation::CalendarDate& clock) {
    dc.FillRect(Settings.BackgroundRect, platform::LightGrayBrush);
    DrawPanelTexts(dc);
    const platform::Font font = dc.SelectFont(platform::Font::FixedPitch);
    const platform::BackgroundMode mode = dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    dc.TextOut(160, 336, foundation::LongDate(clock));
    dc.TextOut(160, 355, LocalTimeText(clock.Time));
    if (Telescope != NoTelescope) dc.TextOut(NameAt.X, NameAt.Y, Options.Telescopes[Telescope].Name);
    dc.SelectFont(font);
    dc.SetBackgroundMode(mode);
}

}  // namespace observatory
