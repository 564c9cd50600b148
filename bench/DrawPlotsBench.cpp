#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "accounting/LoginRecord.h"
#include "options/ExerciseOptions.h"
#include "classification/SpAtlasWindow.h"
#include "classification/SpClassificationWindow.h"
#include "platform/Window.h"
#include "platform/qt/RasterCanvas.h"

namespace {

using classification::SpAtlasWindow;
using classification::SpClassificationWindow;

// 601 samples over the default range: a continuum with a few absorption lines that move with `shift`.
std::unique_ptr<spectrometer::Spectrum> SyntheticSpectrum(int shift) {
    auto s = std::make_unique<spectrometer::Spectrum>();
    s->Init(3900.0L, 4500.0L, 600);
    for (std::size_t k = 0; k < s->Values.size(); ++k) {
        long double v = 0.9L - 0.0003L * static_cast<long double>(k);
        for (long double centre : {101.0L, 240.0L, 440.0L, 534.0L}) {
            const long double u = static_cast<long double>(k) - centre - shift;
            v -= 0.4L / (1.0L + u * u / 8.0L);
        }
        s->Values[k] = v;
    }
    s->Loaded = true;
    return s;
}

// The classification window, never put on a screen, with an unknown and an atlas of 20 standards.
struct Scene {
    Scene() : parent(nullptr, "main") {
        options.SetDefaults("0.87", "bench");
        window = std::make_unique<SpClassificationWindow>(&parent, "Classify Spectra", slot, 3900, 4500, 600, true,
                                                          true, login, options);
        window->Unknown = SyntheticSpectrum(3);
        window->UnknownName = "Unknown";

        // The atlas window counts the lines of its file; its standards are filled in here.
        std::random_device random;
        atlasFile = std::filesystem::temp_directory_path() / ("orve-bench-" + std::to_string(random()) + ".ATL");
        {
            std::ofstream out(atlasFile, std::ios::binary);
            for (int i = 1; i <= classification::MaxStandards; ++i) out << "'S" << i << "' 0 'S.SPC'\r\n";
        }
        auto atlas = std::make_unique<SpAtlasWindow>(window.get(), *window, "Atlas", 3900.0L, 4500.0L,
                                                     atlasFile.string(), options);
        for (int i = 0; i < classification::MaxStandards; ++i) {
            atlas->Standards[static_cast<std::size_t>(i)] = SyntheticSpectrum(i);
            atlas->StandardNames[static_cast<std::size_t>(i)] = "S" + std::to_string(i + 1);
        }
        atlas->Current = 7;
        window->AtlasWindow = window->AddChild(std::move(atlas));
    }
    ~Scene() {
        window.reset();
        std::error_code ignored;
        std::filesystem::remove(atlasFile, ignored);
    }

    app::ExerciseOptions options;
    accounting::LoginRecord login;
    platform::Window parent;
    platform::Window* slot = nullptr;
    std::unique_ptr<SpClassificationWindow> window;
    std::filesystem::path atlasFile;
};

void BM_DrawPlots(benchmark::State& state) {
    Scene scene;
    scene.window->DisplayMode = static_cast<std::uint8_t>(state.range(0));
    platform::qt::RasterCanvas canvas(classification::ClientWidth, classification::ClientHeight);
    for (auto _ : state) {
        scene.window->DrawPlots(canvas);
        benchmark::DoNotOptimize(canvas.GetPixel(300, 200));
    }
    state.SetLabel(state.range(0) == 0 ? "trace" : state.range(0) == 1 ? "photo" : "combined");
}
BENCHMARK(BM_DrawPlots)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
