#include <benchmark/benchmark.h>

#include <QEvent>
#include <QEventLoop>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <ctime>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "accounting/LoginRecord.h"
#include "options/AppSettings.h"
#include "options/ExerciseOptions.h"
#include "options/OptionsStore.h"
#include "foundation/RandomGenerator.h"
#include "observatory/InstrumentOwner.h"
#include "observatory/ObservatoryOwner.h"
#include "observatory/TelescopeControl.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/QtWindowPeer.h"
#include "platform/scripted/ScriptedHost.h"
#include "resources/InstrumentIds.h"
#include "spectrometer/SpectraInstrumentPanel.h"
#include "spectrometer/SpectrometerWindow.h"

namespace {

constexpr int CountingSeconds = 10;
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

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Counts the steps the window system delivers and the CPU the step handler takes.
class CountedSpectrometer final : public spectrometer::SpectrometerWindow {
public:
    using SpectrometerWindow::SpectrometerWindow;
    void OnTimer(int id) override {
        const double start = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        if (id == StepTimer) ++Steps;
        SpectrometerWindow::OnTimer(id);
        StepCpu += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - start;
    }
    long Steps = 0;
    double StepCpu = 0.0;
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
    platform::scripted::ScriptedHost host;
    Scene scene;
    for (auto _ : state) scene.Window->Step();
    state.SetItemsProcessed(state.iterations());  // steps
}
BENCHMARK(BM_SpectrometerStep)->Iterations(MeasuredSteps)->Unit(benchmark::kMicrosecond);

// Counts the window system's repaints of a widget and the pixels they cover.
class PaintCounter final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++Paints;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region()) Area += std::int64_t{r.width()} * r.height();
        }
        return QObject::eventFilter(watched, event);
    }
    long Paints = 0;
    std::int64_t Area = 0;
};

// A loop of its own: quitting the application would close the windows.
void RunEventsFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Counting on the Qt host at the default TimerWaitMs (a step every system tick): the steps a
// second the student gets, the CPU a step costs with its drawing and repaint, the repaints and
// the pixels each covers, and whether the counts are those of the photon model stepped as often
// from the same seed. Run with QT_QPA_PLATFORM=xcb for the costs of a real window system.
void BM_SpectrometerCountingOnQt(benchmark::State& state) {
    for (auto _ : state) {
        platform::qt::QtHost host;
        platform::SetCurrentHost(&host);
        Scene scene;
        QWidget* client = platform::qt::QtWindowPeer::ClientOf(scene.Window);
        PaintCounter counter;
        client->installEventFilter(&counter);
        spectrometer::PhotonReading model = scene.Window->Reading;
        foundation::RandomGenerator modelRandom = scene.Random();
        // The window is on the screen before counting is measured.
        RunEventsFor(500);
        const long stepsBefore = scene.Window->Steps;
        const long paintsBefore = counter.Paints;
        const std::int64_t areaBefore = counter.Area;
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double stepCpuBefore = scene.Window->StepCpu;
        RunEventsFor(CountingSeconds * 1000);
        const double cpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
        const double stepCpu = scene.Window->StepCpu - stepCpuBefore;
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        scene.Window->OnCommand(resources::instrument::CmStopCount);
        const long steps = scene.Window->Steps - stepsBefore;
        const long paints = counter.Paints - paintsBefore;
        for (long i = 0; i < scene.Window->Steps; ++i) model.Step(scene.BasePhotonCount(), modelRandom);
        bool same = model.Total == scene.Window->Reading.Total;
        for (int i = 0; i < spectrometer::ChannelCount; ++i) {
            same = same && model.Channels[i].Count == scene.Window->Reading.Channels[i].Count;
        }
        state.counters["steps_per_s"] = static_cast<double>(steps) / elapsed.count();
        state.counters["cpu_ms_per_step"] = steps > 0 ? cpu * 1000.0 / static_cast<double>(steps) : 0.0;
        // Of which the step handler: the photons, the points and the texts, on a cache the idle
        // time between steps has let go cold.
        state.counters["handler_ms_per_step"] = steps > 0 ? stepCpu * 1000.0 / static_cast<double>(steps) : 0.0;
        state.counters["cpu_share"] = cpu / elapsed.count();
        state.counters["paints_per_step"] = steps > 0 ? static_cast<double>(paints) / static_cast<double>(steps) : 0.0;
        state.counters["px_per_paint"] =
            paints > 0 ? static_cast<double>(counter.Area - areaBefore) / static_cast<double>(paints) : 0.0;
        state.counters["counts_identical"] = same ? 1.0 : 0.0;
        client->removeEventFilter(&counter);
        platform::SetCurrentHost(nullptr);
    }
}
BENCHMARK(BM_SpectrometerCountingOnQt)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
