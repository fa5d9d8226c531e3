// Start-up of the desktop program to the main window shown: the four forms built from their
// layouts, the start-up sequence run, and the events that bring the windows up processed.
// The first start-up of a process also pays for the platform and the font database; it is
// timed once on its own before the repeated runs.
#include "ui/form_window.h"
#include "ui/program.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

void show_program() {
    auto program = std::make_unique<Program>();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(program->window(coil::FormId::Main).isVisible());
}

void BM_StartUpToWindowShown(benchmark::State& state) {
    for (auto _ : state)
        show_program();
}
BENCHMARK(BM_StartUpToWindowShown)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto start = std::chrono::steady_clock::now();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    show_program();
    const std::chrono::duration<double, std::milli> first =
        std::chrono::steady_clock::now() - start;
    std::printf("first start-up in a fresh process (application object included): %.1f ms\n",
                first.count());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
