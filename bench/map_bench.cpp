// What the level map costs. Refresh: every marker's stars and lock from the store, the figure and
// the camera placed, as each return from a level does it. Showing the map again: the refresh plus
// the goal icons reading their level files. First frame: every sprite on the screen rasterised
// and drawn, as when the map first appears or a new landscape scrolls in, at the shapes of a
// 9:16 phone, a 9:19.5 phone and a landscape window (software renderer; the PNG written on top).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "level/level_manager.h"
#include "map/levels_map.h"
#include "platform/engine.h"
#include "platform/sdl/render_to_png.h"
#include "tools/scenario_game.h"

namespace tessera {
namespace {

void StartOrSkip(ScenarioGame& game, benchmark::State& state) {
    if (std::string error = game.Start(); !error.empty()) state.SkipWithError(error.c_str());
}

void BM_MapRefresh(benchmark::State& state) {
    ScenarioGame game(TESSERA_SOURCE_ASSETS);
    StartOrSkip(game, state);
    for (auto _ : state) LevelsMap::_instance->Reset();
}
BENCHMARK(BM_MapRefresh)->Unit(benchmark::kMicrosecond);

void BM_MapShownAgain(benchmark::State& state) {
    ScenarioGame game(TESSERA_SOURCE_ASSETS);
    StartOrSkip(game, state);
    for (auto _ : state) {
        LevelManager::THIS->gameStatus(GameState::Map);
        game.Wait(0.2);  // the goal icons show after 0.1 s
    }
}
BENCHMARK(BM_MapShownAgain)->Unit(benchmark::kMillisecond);

void BM_MapFirstFrame(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    ScenarioGame game(TESSERA_SOURCE_ASSETS, width, height);
    StartOrSkip(game, state);
    const auto file = std::filesystem::temp_directory_path() / "tessera-map-bench.png";
    for (auto _ : state) {
        std::string error;
        if (!RenderToPng(game.engine().lastFrame(), width, height, file, error, TESSERA_SOURCE_ASSETS))
            state.SkipWithError(error.c_str());
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_MapFirstFrame)
    ->Args({1080, 1920})
    ->Args({1080, 2340})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessera
