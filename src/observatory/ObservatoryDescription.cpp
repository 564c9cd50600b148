// What the telescope panel and the sky view show, in words, for assistive technology.
#include <cmath>
#include <string>

#include "foundation/NumberText.h"
#include "observatory/InstrumentPanel.h"
#include "observatory/ObservingTexts.h"
#include "observatory/TelescopeControl.h"
#include "options/ExerciseOptions.h"

namespace observatory {

namespace {

// The panel's texts without their padding.
std::string Trimmed(const std::string& text) { return foundation::TrimChar(text, 'B', ' '); }

const char* DomeWord(Dome state) {
    switch (state) {
        case Dome::Open: return "open";
        case Dome::Closed: return "closed";
        case Dome::Opening: return "opening";
        case Dome::Closing: return "closing";
    }
    return "";
}

std::string Magnitude(const StarRecord& star) { return "magnitude " + foundation::RealToText(star.VMag, 1); }

}  // namespace

void TelescopeControl::Describe() {
    const std::string pointing =
        "Right ascension " + Trimmed(RightAscensionText(RA)) + ", declination " + Trimmed(DeclinationText(Dec)) + ".";
    const std::string telescope = Telescope != NoTelescope ? Options.Telescopes[Telescope].Name + ". " : "";
    const std::string view = DomeState != Dome::Open ? "Monitor off." : FinderView ? "Finder view." : "Instrument view.";
    const int rate = RateFactor * (Sky != nullptr ? Sky->SlewStep : 1);
    SetAccessibleText(telescope + "Dome " + DomeWord(DomeState) + ". Tracking " + (Tracking ? "on" : "off") +
                      ". Slew rate " + std::to_string(rate) + ". " + pointing + " " + view);
    if (Sky == nullptr) return;
    std::string sky;
    if (Motion == MotionState::ChangingTelescope) {
        sky = "Accessing the telescope.";
    } else if (DomeState != Dome::Open) {
        sky = "Dome " + std::string(DomeWord(DomeState)) + ": no sky in view.";
    } else if (Motion == MotionState::Slewing) {
        sky = "Telescope is slewing.";
    } else {
        sky = std::string(FinderView ? "Finder view" : "Instrument view, slit at the centre") + " of field " +
              Trimmed(Sky->FieldName) + ". " + pointing;
        if (const StarRecord* star = Sky->Stars.NearestStar(RA, Dec, TargetSearchDegrees)) {
            const bool inSlit =
                std::fabs(star->RA - RA) < SlitHalfWidthRA && std::fabs(star->Dec - Dec) < SlitHalfHeightDec;
            if (inSlit && !FinderView) {
                sky += " In the slit: " + Trimmed(star->Name) + ", " + Magnitude(*star) + ".";
            } else {
                // How far to go, in the panel's units: seconds of time east or west, arc seconds north or south.
                const long double eastSeconds = (star->RA - RA) * 3600.0L;
                const long double northArcSeconds = (star->Dec - Dec) * 3600.0L;
                sky += " Nearest star: " + Trimmed(star->Name) + ", " + Magnitude(*star) + ", " +
                       foundation::RealToText(std::fabs(eastSeconds), 1) + " seconds " +
                       (eastSeconds >= 0 ? "east" : "west") + " and " +
                       foundation::RealToText(std::fabs(northArcSeconds), 0) + " arc seconds " +
                       (northArcSeconds >= 0 ? "north" : "south") + ".";
            }
        } else {
            sky += " No star within a degree.";
        }
    }
    Sky->SetAccessibleText(sky);
}

}  // namespace observatory
