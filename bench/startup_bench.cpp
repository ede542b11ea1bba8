// How long the game takes from nothing to its first frame on screen, the way `tessera` starts: the
// sprite check and the sounds on helper threads while the window and renderer open, the title scene
// and one presented frame. The data folder is new, so the first iteration is a first launch and the
// later ones find what it left (the renderer that drew, the rasters, the music): the counters
// first_launch_ms and later_launch_ms tell them apart. Process start (loading the shared
// libraries) comes on top: first_frame_after_process_start_ms is the first iteration's frame timed
// from this process's start, as `tessera --verbose` reports its own, and means that only for the
// first size run (pick one with --benchmark_filter=StartTo.*/1080/1920). Run with
// SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy where there is no display.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/engine.h"
#include "platform/process_age.h"
#include "tools/play_command.h"

namespace tessera {
namespace {

void BM_StartToFirstPresentedFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("tessera-startup-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir);
    PlayOptions options{.dataDir = dataDir.string(), .width = int(state.range(0)), .height = int(state.range(1))};
    double firstFrameAge = 0, firstLaunch = 0, laterLaunches = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::ostringstream err;
        std::unique_ptr<Engine> engine = OpenGame(options, err);
        if (!engine) {
            state.SkipWithError(err.str().c_str());
            break;
        }
        engine->Frame(1.0 / 60);
        const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (firstFrameAge == 0) {
            firstFrameAge = ProcessAgeSeconds();
            firstLaunch = took;
        } else {
            laterLaunches += took;
        }
        // Closing the game (its music still being made, the window) is no part of starting it.
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dataDir);
    state.counters["first_frame_after_process_start_ms"] = firstFrameAge * 1000;
    state.counters["first_launch_ms"] = firstLaunch;
    if (state.iterations() > 1) state.counters["later_launch_ms"] = laterLaunches / double(state.iterations() - 1);
}
BENCHMARK(BM_StartToFirstPresentedFrame)->Args({720, 1280})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace tessera
