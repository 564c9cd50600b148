#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "foundation/RandomGenerator.h"
#include "observatory/StarList.h"
#include "platform/scripted/ScriptedHost.h"
#include "spectrometer/SpectraIndex.h"

namespace {

// A file of its own in the temporary directory, removed when the benchmark ends.
class BenchFile {
public:
    explicit BenchFile(const std::string& stem) {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() / ("orve-bench-" + stem + "-" + std::to_string(random()));
    }
    ~BenchFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    BenchFile(const BenchFile&) = delete;
    BenchFile& operator=(const BenchFile&) = delete;

    std::string Path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Stars in ascending right ascension, as the bundled star files and the catalogue tools write them.
void WriteSortedStars(const std::string& path, std::int64_t count) {
    std::ofstream out(path, std::ios::binary);
    for (std::int64_t i = 0; i < count; ++i) {
        const double ra = 24.0 * static_cast<double>(i) / static_cast<double>(count);
        out << "'J" << i << "' " << ra << " 45.0 8.5 0.5 1.0 2.0 0.0 0 0 0 0 " << 50000 + i % 9000 << " 'G2'\r\n";
    }
}

// Codes in ascending order, as the bundled index lists them.
void WriteSortedIndex(const std::string& path, std::int64_t count) {
    std::ofstream out(path, std::ios::binary);
    for (std::int64_t i = 0; i < count; ++i) out << 10000 + i << " 'S" << i % 100000 << ".SPC'\r\n";
}

void BM_LoadSortedStars(benchmark::State& state) {
    platform::scripted::ScriptedHost host;  // the load reseeds from the host's clock
    const BenchFile file("stars");
    WriteSortedStars(file.Path(), state.range(0));
    foundation::RandomGenerator random;
    for (auto _ : state) {
        observatory::StarList stars;
        stars.LoadStars(file.Path(), random);
        benchmark::DoNotOptimize(stars.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadSortedStars)->Arg(30000)->Arg(60000)->Unit(benchmark::kMillisecond);

void BM_LoadSortedSpectraIndex(benchmark::State& state) {
    const BenchFile file("index");
    WriteSortedIndex(file.Path(), state.range(0));
    for (auto _ : state) {
        spectrometer::SpectraIndex index;
        spectrometer::LoadSpectraIndex(file.Path(), index);
        benchmark::DoNotOptimize(index.Count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadSortedSpectraIndex)->Arg(60000)->Unit(benchmark::kMillisecond);

}  // namespace
