#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "foundation/Integrator.h"
#include "foundation/TabulatedFunction.h"

namespace {

using foundation::TabulatedFunction;

// 600 samples over a typical spectral range, with some shape to them.
TabulatedFunction SpectrumLikeTable() {
    TabulatedFunction f;
    f.Init(3900.0L, 4500.0L, 599);
    for (std::size_t k = 0; k < f.Values.size(); ++k) {
        const long double u = static_cast<long double>(k) - 300.0L;
        f.Values[k] = 1.0L - 0.3L / (1.0L + u * u / 50.0L);  // an absorption line at the centre
    }
    return f;
}

void BM_TabulatedValue(benchmark::State& state) {
    const TabulatedFunction f = SpectrumLikeTable();
    // Points scattered through the table, off the grid, visited in a fixed order.
    std::vector<long double> xs(1024);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        xs[i] = f.X0 + (f.X1 - f.X0) * static_cast<long double>((i * 617) % 1024) / 1024.0L;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        bool ok = false;
        benchmark::DoNotOptimize(f.Value(xs[i], ok));
        benchmark::DoNotOptimize(ok);
        i = (i + 1) & 1023;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TabulatedValue);

class TableIntegrand final : public foundation::Integrator {
public:
    explicit TableIntegrand(const TabulatedFunction& table) : table_(table) {}
    long double F(long double x) const override {
        bool ok = false;
        return 1.0L - table_.Value(x, ok);
    }

private:
    const TabulatedFunction& table_;
};

void BM_Integrate20(benchmark::State& state) {
    const TabulatedFunction f = SpectrumLikeTable();
    TableIntegrand integrand(f);
    integrand.Init(0.0L, 20);  // a tolerance of 0 is never met, so every run takes all 20 steps
    for (auto _ : state) benchmark::DoNotOptimize(integrand.Integrate(4000.0L, 4400.0L));
    state.SetItemsProcessed(state.iterations() * ((1 << 19) + 1));  // integrand calls
}
BENCHMARK(BM_Integrate20)->Unit(benchmark::kMillisecond);

}  // namespace
