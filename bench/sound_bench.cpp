// How long start-up spends synthesising sound: the effects are built before the first frame, the
// music may follow after it.
#include <benchmark/benchmark.h>

#include "scene/music.h"
#include "scene/sound_bank.h"

namespace {

void BM_BuildSoundBank(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(tessera::BuildSoundBank());
}
BENCHMARK(BM_BuildSoundBank)->Unit(benchmark::kMillisecond);

void BM_BuildMusicTrack(benchmark::State& state) {
    const int index = int(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(tessera::BuildMusicTrack(index));
}
BENCHMARK(BM_BuildMusicTrack)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
