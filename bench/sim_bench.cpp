// Whole games of the playtesting bot, headless: from the map marker to "MenuComplete" or the
// continue offer, with the invariant checks on, as `tessera sim` plays them. One iteration is one
// game; games/s per core is the items_per_second counter. Each iteration takes the next seed, so
// the figure averages over many boards rather than timing one game again and again.
#include <benchmark/benchmark.h>

#include "platform/log.h"
#include "tools/sim_game.h"

namespace tessera {
namespace {

void BM_SimGame(benchmark::State& state) {
    auto quiet = SetLogSink([](const std::string&) {});
    SimGameSetup setup{.assetRoot = TESSERA_SOURCE_ASSETS, .level = int(state.range(0))};
    int64_t moves = 0, wins = 0, broken = 0;
    for (auto _ : state) {
        ++setup.seed;
        SimGameResult result = PlaySimGame(setup);
        // A game that broke a rule ends early; it is counted, not timed apart (tessera sim reports it).
        broken += !result.violation.empty();
        wins += result.won;
        moves += int64_t(result.moves.size());
    }
    SetLogSink(quiet);
    state.SetItemsProcessed(state.iterations());
    state.counters["moves/game"] = benchmark::Counter(double(moves) / double(std::max<int64_t>(state.iterations(), 1)));
    state.counters["win rate"] = benchmark::Counter(double(wins) / double(std::max<int64_t>(state.iterations(), 1)));
    state.counters["broken"] = benchmark::Counter(double(broken));
}
BENCHMARK(BM_SimGame)->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
}  // namespace tessera
