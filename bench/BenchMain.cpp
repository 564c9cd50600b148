#include <benchmark/benchmark.h>

#include <QApplication>

// Text on a raster canvas and the Qt host's widgets need a Qt application, whichever benchmarks
// run and in whatever order: it is made once, before any of them. Nothing is shown unless a
// platform is chosen (QT_QPA_PLATFORM=xcb measures the real window system).
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
