// What a screen's picture costs made from its SVG file and read back from the raster cache in the
// data folder, as the next run finds it: the map's land at the width of a 1080x1920 screen, a band
// of a megabyte at a time as the workers make it.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/sdl/raster_file_cache.h"
#include "platform/sdl/svg_raster.h"

namespace tessera {
namespace {

const std::filesystem::path kLand = std::filesystem::path(TESSERA_SOURCE_ASSETS) / "sprites" / "map_land_1.svg";
constexpr int kWidth = 1080, kHeight = 1755, kBandRows = 242;

void Bands(benchmark::State& state, RasterFileCache* cache) {
    for (auto _ : state)
        for (int top = 0; top < kHeight; top += kBandRows) {
            std::string error;
            const int rows = std::min(kBandRows, kHeight - top);
            SurfacePtr band = RasteriseSvgRows(kLand, kWidth, kHeight, top, rows, error, cache);
            if (!band) state.SkipWithError(error.c_str());
            benchmark::DoNotOptimize(band.get());
        }
}

void BM_RasteriseMapLand(benchmark::State& state) { Bands(state, nullptr); }
BENCHMARK(BM_RasteriseMapLand)->Unit(benchmark::kMillisecond);

void BM_ReadKeptMapLand(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tessera-raster-bench-" + std::to_string(getpid()));
    {
        RasterFileCache cache(folder);
        Bands(state, &cache);  // the first pass keeps them, the others read them back
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadKeptMapLand)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessera
