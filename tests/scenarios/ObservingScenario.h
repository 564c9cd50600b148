#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "observatory/SkyView.h"
#include "observatory/TelescopeControl.h"
#include "resources/CommandIds.h"
#include "resources/InstrumentIds.h"
#include "resources/ObservatoryIds.h"
#include "scenarios/ExerciseScenario.h"
#include "spectrometer/SpectraInstrumentPanel.h"
#include "spectrometer/SpectrometerWindow.h"

namespace scenarios {

namespace observing {

using namespace resources::instrument;
using namespace resources::observing;
using platform::IdOk;
using platform::MouseButton;
using platform::Point;
using platform::scripted::DialogDriver;
using platform::scripted::ScriptedHost;
using spectrometer::SpectrometerWindow;

// The dome opens in 101 ticks of the system clock (its 20 ms timer runs at the tick).
inline constexpr int DomeTicks = 101;
// The plot of the spectrometer window: channel 1 at x 30, intensity 0 at y 265.
inline constexpr int PlotLeft = 30;
inline constexpr int PlotBase = 265;
inline constexpr int TelescopeButtons[] = {BnDome, BnTracking, BnSlewRate, BnNorth,         BnSouth,
                                           BnEast, BnWest,     BnMonitor,  BnSetCoordinates};

// The observatory on the bundled data, driven as a student does, for taking readings.
class ObservingScenario : public ExerciseScenario {
protected:
    // Every spectrum file the bundled spectra index names.
    void CopySpectralLibrary() { CopyFilesListedIn("JSpec.spi"); }

    // The observatory on the bundled data, the 0.4 m telescope accessed, dome open, tracking on.
    app::SpectraMainWindow& Observe(const std::function<void(app::ExerciseOptions&)>& change = {}) {
        CopySpineData();
        CopyStarFields();
        CopySpectralLibrary();
        WriteOptions([&](app::ExerciseOptions& o) {
            o.LoginRequired = false;
            if (change) change(o);
        });
        auto& main = Start();
        host().Command(main, resources::CmTakeSpectra);
        host().Advance(5000);
        OpenDomeAndTrack(main);
        return main;
    }

    void OpenDomeAndTrack(app::ExerciseMainWindow& main) {
        host().Click(*main.TelescopeControl, BnDome);
        host().AdvanceTicks(DomeTicks);
        host().Click(*main.TelescopeControl, BnTracking);
    }

    const observatory::StarRecord& Star(app::ExerciseMainWindow& main, const std::string& name) {
        observatory::StarList& stars = main.SkyView->Stars;
        stars.ResetCursor();
        while (const observatory::StarRecord* star = stars.Next()) {
            if (star->Name == name) return *star;
        }
        throw std::runtime_error("no star " + name);
    }

    // The telescope slews to the position and waits until it is there.
    void PointAt(app::ExerciseMainWindow& main, long double ra, long double dec) {
        main.TelescopeControl->SlewTo(ra, dec);
        host().Advance(3000);
    }

    void InstrumentView(app::ExerciseMainWindow& main) {
        if (main.TelescopeControl->FinderView) host().Click(*main.TelescopeControl, BnMonitor);
    }

    spectrometer::SpectraInstrumentPanel& Panel(app::SpectraMainWindow& main) { return *main.SpectraInstrument; }

    SpectrometerWindow& TakeReading(app::SpectraMainWindow& main) {
        host().Click(Panel(main), BnTakeReading);
        if (Panel(main).Spectrometer == nullptr) throw std::runtime_error("no spectrometer opened");
        return *Panel(main).Spectrometer;
    }

    // The telescope on the star, in the instrument view; returns the star.
    observatory::StarRecord AimAt(app::ExerciseMainWindow& main, const std::string& name) {
        const observatory::StarRecord star = Star(main, name);
        PointAt(main, star.RA, star.Dec);
        InstrumentView(main);
        return star;
    }

    // Points at Alcyone in the instrument view and opens the spectrometer on it.
    SpectrometerWindow& ReadAlcyone(app::SpectraMainWindow& main) {
        AimAt(main, "Alcyone");
        return TakeReading(main);
    }

    // Counts for as many steps of the default TimerWaitMs, which runs at the system tick.
    void Count(SpectrometerWindow& window, int steps) {
        host().Command(window, CmStartCount);
        host().AdvanceTicks(steps);
        host().Command(window, CmStopCount);
    }

    // The student saves under the ID and confirms the file name.
    void ScriptSave(const std::string& id) {
        host().ScriptDialog("STARID_DLG", [=](DialogDriver& d) {
            d.Type(101, id);
            d.Press(IdOk);
        });
        host().AnswerMessage("File Name", IdOk);
    }

    static bool TelescopeButtonsEnabled(observatory::TelescopeControl& control, bool enabled) {
        for (const int id : TelescopeButtons) {
            if (control.Button(id).Enabled != enabled) return false;
        }
        return true;
    }

    static bool ClassifyAvailable(app::SpectraMainWindow& main) {
        return main.GetMenu()->IsCommandAvailable(resources::CmClassifySpectra);
    }

    // The window shows `text` at `at` in its font on white, cell by cell.
    bool ShowsText(platform::Window& window, Point at, const std::string& text) {
        platform::Canvas& shown = window.OwnCanvas();
        auto expected = host().CreateMemoryCanvas(shown.Width(), shown.Height());
        expected->TextOut(at.X, at.Y, text);
        const int right = at.X + expected->TextWidth(text);
        const int bottom = at.Y + expected->TextHeight();
        for (int y = at.Y; y < bottom; ++y) {
            for (int x = at.X; x < right; ++x) {
                if (expected->GetPixel(x, y) != shown.GetPixel(x, y)) return false;
            }
        }
        return true;
    }

    static bool AreaIsWhite(platform::Window& window, const platform::Rect& area) {
        for (int y = area.Top; y < area.Bottom; ++y) {
            for (int x = area.Left; x < area.Right; ++x) {
                if (window.OwnCanvas().GetPixel(x, y) != platform::White) return false;
            }
        }
        return true;
    }

    void MouseAt(platform::Window& window, ScriptedHost::MouseAction action, Point at) {
        host().Mouse(window, action, MouseButton::Left, at);
    }
};


}  // namespace observing
}  // namespace scenarios
