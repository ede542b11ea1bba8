// Saving and opening the player's saved data at its real size. The game saves after every change of
// lives, gems or boosts, so a save must stay far below a frame on a phone's storage.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/store.h"

namespace {
namespace fs = std::filesystem;

// Like a player who has reached level 95: stars and a best score per level, boosts and settings.
void FillLikeAProfile(tessera::KeyValueStore& store) {
    for (const char* boost :
         {"ExtraMoves", "Packages", "Stripes", "ExtraTime", "Bomb", "Colorful_bomb", "Hand", "Random_color"})
        store.SetInt(boost, 3);
    for (const char* setting : {"Lauched", "Music", "Sound", "Rated"}) store.SetInt(setting, 1);
    store.SetInt("Lifes", 4);
    store.SetInt("Gems", 120);
    store.SetInt("OpenLevel", 95);
    store.SetFloat("RestLifeTimer", 512.5f);
    store.SetString("DateOfExit", "2025-03-04T05:06:07");
    for (int level = 1; level <= 95; ++level) {
        char key[32];
        std::snprintf(key, sizeof key, "Level.%03d.StarsCount", level);
        store.SetInt(key, 1 + level % 3);
        store.SetInt("Score" + std::to_string(level), 1000 + 37 * level);
    }
}

// A folder of its own, removed when the benchmark ends.
struct BenchFolder {
    fs::path path = fs::temp_directory_path() / ("tessera-store-bench-" + std::to_string(::getpid()));
    BenchFolder() { fs::create_directories(path); }
    ~BenchFolder() { fs::remove_all(path); }
};

// Each save follows a change, as in the game; it includes syncing the file and the folder.
void StoreSave(benchmark::State& state) {
    const BenchFolder folder;
    tessera::KeyValueStore store = tessera::KeyValueStore::Open(folder.path / "profile.json", {});
    FillLikeAProfile(store);
    state.counters["keys"] = double(store.Entries().size());
    std::int32_t gems = 0;
    for (auto _ : state) {
        store.SetInt("Gems", ++gems);
        if (!store.Save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(StoreSave)->Unit(benchmark::kMicrosecond);

// The file text alone, to tell the cost of the format from that of the disk.
void StoreSerialize(benchmark::State& state) {
    tessera::KeyValueStore store;
    FillLikeAProfile(store);
    for (auto _ : state) benchmark::DoNotOptimize(tessera::SerializeStore(store.Entries()));
}
BENCHMARK(StoreSerialize)->Unit(benchmark::kMicrosecond);

void StoreOpen(benchmark::State& state) {
    const BenchFolder folder;
    const fs::path file = folder.path / "profile.json";
    tessera::KeyValueStore store = tessera::KeyValueStore::Open(file, {});
    FillLikeAProfile(store);
    if (!store.Save()) state.SkipWithError("save failed");
    state.counters["bytes"] = double(fs::file_size(file));
    for (auto _ : state) {
        const tessera::KeyValueStore opened = tessera::KeyValueStore::Open(file, {});
        benchmark::DoNotOptimize(opened.GetInt("Gems"));
    }
}
BENCHMARK(StoreOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
