#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "QtApplication.h"
#include "accounting/LoginRecord.h"
#include "options/AppSettings.h"
#include "options/ExerciseOptions.h"
#include "options/OptionsStore.h"
#include "foundation/RandomGenerator.h"
#include "observatory/InstrumentOwner.h"
#include "observatory/ObservatoryOwner.h"
#include "observatory/TelescopeControl.h"
#include "platform/qt/QtHost.h"
#include "platform/scripted/ScriptedHost.h"
#include "resources/InstrumentIds.h"
#include "spectrometer/SpectraInstrumentPanel.h"
#include "spectrometer/SpectrometerWindow.h"

namespace {

constexpr int CountingSeconds = 3;
// Steps of a star at the base magnitude stay well below the S/N limit.
constexpr int MeasuredSteps = 3000;

class NoMainWindow final : public observatory::ObservatoryOwner,
                           public observatory::InstrumentOwner,
                           public spectrometer::SpectrometerOwner {
public:
    void EnableObservingMenus(bool) override {}
    std::int16_t& Allocation(std::uint8_t) override { return uses_; }
    void WithdrawAccess(std::uint8_t) override {}
    void EnableClassifySpectra(bool) override {}

private:
    std::int16_t uses_ = 0;
};

// Counts the steps the window system delivers.
class CountedSpectrometer final : public spectrometer::SpectrometerWindow {
public:
    using SpectrometerWindow::SpectrometerWindow;
    void OnTimer(int id) override {
        if (id == StepTimer) ++Steps;
        SpectrometerWindow::OnTimer(id);
    }
    long Steps = 0;
};

// The first spectrum of the bundled index.
std::string FirstLibrarySpectrum() {
    std::ifstream index(std::string(ORVE_BUNDLED_DATA) + "/JSpec.spi");
    std::string line;
    std::getline(index, line);
    const std::size_t open = line.find('\'');
    return line.substr(open + 1, line.find('\'', open + 1) - open - 1);
}

// The spectrometer counting a star of the base magnitude with the default options, on the
// current host, with the panels it needs beside it.
class Scene {
public:
    Scene() : main_(nullptr, "bench") {
        settings_.SetGenericDefaults();
        options_.SetDefaults("0.87", app::DefaultPassword());
        options_.DataDirectory = std::string(ORVE_BUNDLED_DATA) + "/";
        main_.Attr.Client = settings_.MainRect;
        main_.Create();
        auto* control = main_.AddChild(
            std::make_unique<observatory::TelescopeControl>(&main_, owner_, settings_, options_, random_));
        panel_ = main_.AddChild(std::make_unique<spectrometer::SpectraInstrumentPanel>(
            &main_, owner_, owner_, *control, settings_, options_, login_, random_));
        observatory::StarRecord star;
        star.Name = "Bench star";
        star.VMag = options_.BaseMagnitude;
        Window = main_.AddChild(std::make_unique<CountedSpectrometer>(
            &main_, *panel_, settings_, options_, random_, star, options_.DataDirectory + FirstLibrarySpectrum(),
            1.0L));
        Window->Show();
        Window->OnCommand(resources::instrument::CmStartCount);
    }

    foundation::RandomGenerator& Random() { return random_; }
    std::int16_t BasePhotonCount() const { return options_.BasePhotonCount; }

    CountedSpectrometer* Window = nullptr;

private:
    app::AppSettings settings_;
    app::ExerciseOptions options_;
    accounting::LoginRecord login_;
    foundation::RandomGenerator random_;
    NoMainWindow owner_;
    platform::Window main_;
    spectrometer::SpectraInstrumentPanel* panel_ = nullptr;
};

// One timer step of the window: the photons of 600 channels and their points on its canvas.
void BM_SpectrometerStep(benchmark::State& state) {
    bench::EnsureQtApplication();
    platform::scripted::ScriptedHost host;
    Scene scene;
    for (auto _ : state) scene.Window->Step();
    state.SetItemsProcessed(state.iterations());  // steps
}
BENCHMARK(BM_SpectrometerStep)->Iterations(MeasuredSteps)->Unit(benchmark::kMicrosecond);

// Counting for 3 s on the Qt host at TimerWaitMs = 1: the steps per second the student gets, and
// whether the counts are those of the photon model stepped as often from the same seed.
void BM_SpectrometerCountingOnQt(benchmark::State& state) {
    bench::EnsureQtApplication();
    for (auto _ : state) {
        platform::qt::QtHost host;
        platform::SetCurrentHost(&host);
        Scene scene;
        spectrometer::PhotonReading model = scene.Window->Reading;
        foundation::RandomGenerator modelRandom = scene.Random();
        const auto start = std::chrono::steady_clock::now();
        // A loop of its own: quitting the application would close the windows.
        QEventLoop loop;
        QTimer::singleShot(CountingSeconds * 1000, &loop, [&] {
            scene.Window->OnCommand(resources::instrument::CmStopCount);
            loop.quit();
        });
        loop.exec();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        const long steps = scene.Window->Steps;
        for (long i = 0; i < steps; ++i) model.Step(scene.BasePhotonCount(), modelRandom);
        bool same = model.Total == scene.Window->Reading.Total;
        for (int i = 0; i < spectrometer::ChannelCount; ++i) {
            same = same && model.Channels[i].Count == scene.Window->Reading.Channels[i].Count;
        }
        state.counters["steps_per_s"] = static_cast<double>(steps) / elapsed.count();
        state.counters["counts_identical"] = same ? 1.0 : 0.0;
        platform::SetCurrentHost(nullptr);
    }
}
BENCHMARK(BM_SpectrometerCountingOnQt)->Iterations(1)->Unit(benchmark::kSecond);

// What the window system gives at best: a precise 1 ms Qt timer doing nothing, counted over 3 s.
void BM_QtTimerCeiling(benchmark::State& state) {
    bench::EnsureQtApplication();
    for (auto _ : state) {
        long ticks = 0;
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        QEventLoop loop;
        const auto start = std::chrono::steady_clock::now();
        timer.start(1);
        QTimer::singleShot(CountingSeconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.counters["ticks_per_s"] = static_cast<double>(ticks) / elapsed.count();
    }
}
BENCHMARK(BM_QtTimerCeiling)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
