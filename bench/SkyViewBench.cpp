#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "options/AppSettings.h"
#include "options/ExerciseOptions.h"
#include "options/OptionsStore.h"
#include "foundation/RandomGenerator.h"
#include "observatory/ObservatoryOwner.h"
#include "observatory/SkyView.h"
#include "observatory/TelescopeControl.h"
#include "platform/scripted/ScriptedHost.h"

namespace {

class NoMenus final : public observatory::ObservatoryOwner {
public:
    void EnableObservingMenus(bool) override {}
};

// The observatory's two windows on the test host, the dome open, looking at the bundled field with
// the most stars.
class Observatory {
public:
    explicit Observatory(bool finder) : main_(nullptr, "bench") {
        settings_.SetGenericDefaults();
        options_.SetDefaults("0.87", app::DefaultPassword());
        options_.DataDirectory = std::string(ORVE_BUNDLED_DATA) + "/";
        main_.Attr.Client = settings_.MainRect;
        main_.Create();
        control_ = main_.AddChild(
            std::make_unique<observatory::TelescopeControl>(&main_, owner_, settings_, options_, random_));
        sky_ = main_.AddChild(std::make_unique<observatory::SkyView>(&main_, *control_, settings_, options_, random_));
        LoadDensestField();
        sky_->Starting = false;
        control_->DomeState = observatory::Dome::Open;
        control_->FinderView = finder;
        sky_->Redraw(true);
    }

    observatory::SkyView& Sky() { return *sky_; }

private:
    void LoadDensestField() {
        std::string densest;
        int most = -1;
        sky_->Fields.ResetCursor();
        while (const observatory::StarField* field = sky_->Fields.Next()) {
            observatory::StarList stars;
            stars.LoadStars(options_.DataDirectory + field->FileName, random_);
            if (stars.Count() > most) {
                most = stars.Count();
                densest = field->FileName;
            }
        }
        sky_->LoadField(densest);
        const observatory::StarRecord* centre = sky_->Stars.GoTo(static_cast<std::uint16_t>(most / 2));
        control_->RA = centre->RA;
        control_->Dec = centre->Dec;
        sky_->PointingChanged();
    }

    platform::scripted::ScriptedHost host_;
    app::AppSettings settings_;
    app::ExerciseOptions options_;
    foundation::RandomGenerator random_;
    NoMenus owner_;
    platform::Window main_;
    observatory::TelescopeControl* control_ = nullptr;
    observatory::SkyView* sky_ = nullptr;
};

// Drawing the field image anew, as after a field load, a change of view or a long motion.
void BM_SkyFieldImage(benchmark::State& state) {
    Observatory observatory(state.range(0) == 0);
    for (auto _ : state) observatory.Sky().Redraw(true);
    state.SetLabel(state.range(0) == 0 ? "finder" : "instrument");
}
BENCHMARK(BM_SkyFieldImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One step of a direction motion: the picture shifted and copied to the view, the position shown.
void BM_SkyDriftStep(benchmark::State& state) {
    Observatory observatory(state.range(0) == 0);
    bool east = true;
    for (auto _ : state) {
        observatory.Sky().Step(east ? observatory::Direction::East : observatory::Direction::West);
        east = !east;
    }
    state.SetLabel(state.range(0) == 0 ? "finder" : "instrument");
}
BENCHMARK(BM_SkyDriftStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
