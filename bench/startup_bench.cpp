// How long the game takes from nothing to its first frame on screen: the window and renderer, the
// sprite check (every SVG rasterised once), the title scene and one presented frame. Process start
// (loading the shared libraries) comes on top: the counter first_frame_after_process_start_ms is
// the first iteration's frame timed from this process's start, as `tessera --verbose` reports its
// own. Run with SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy where there is no display.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sstream>

#include "platform/engine.h"
#include "platform/process_age.h"
#include "platform/sdl/asset_paths.h"
#include "platform/sdl/sdl_backend.h"
#include "tools/game_setup.h"

namespace tessera {
namespace {

void BM_StartToFirstPresentedFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    EngineConfig config{.assetRoot = TESSERA_SOURCE_ASSETS};
    double firstFrameAge = 0;
    for (auto _ : state) {
        std::string error;
        auto backend = SdlBackend::Open({config.assetRoot}, error);
        if (!backend) {
            state.SkipWithError(error.c_str());
            return;
        }
        SdlBackend& window = *backend;
        Engine engine(config, std::move(backend));
        window.Attach(engine);
        std::ostringstream err;
        if (!PrepareGame(engine, err)) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        engine.scene().BuildSceneNow(kStartScene);
        engine.Frame(1.0 / 60);
        if (firstFrameAge == 0) firstFrameAge = ProcessAgeSeconds();
        benchmark::DoNotOptimize(window.presentedFrames());
    }
    state.counters["first_frame_after_process_start_ms"] = firstFrameAge * 1000;
}
BENCHMARK(BM_StartToFirstPresentedFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace tessera
