// How long start-up spends synthesising sound: the effects are built before the first frame, the
// music may follow after it. And what the mix's limiter costs the audio thread.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/mix_limiter.h"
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

/// One second of a loud mix (the limiter at work all the time), in the device's 1024-frame buffers.
void BM_LimitOneSecond(benchmark::State& state) {
    std::vector<float> buffer(1024);
    tessera::MixLimiter limiter(44100, 1);
    int at = 0;
    for (auto _ : state) {
        for (int block = 0; block < 44100 / 1024; ++block) {
            for (float& sample : buffer) sample = 1.5f * std::sin(float(at++) * 0.05f);
            limiter.Process(buffer);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_LimitOneSecond)->Unit(benchmark::kMicrosecond);

}  // namespace
