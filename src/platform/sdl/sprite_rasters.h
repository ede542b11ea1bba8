#pragma once
// Sprites rasterised from their SVG files at the size the screen shows them. Sizes are rounded up to
// a bucket (steps of a quarter octave) so a piece that pulses or pops in does not re-rasterise every
// frame; each sprite keeps one texture per bucket it was shown at, least recently used ones go.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

#include "platform/math.h"
#include "platform/sdl/lru_cache.h"
#include "platform/sdl/sdl_handles.h"

namespace tessera {

struct Sprite;

/// Rasterises an SVG file so that it fits `width` x `height` pixels, keeping its aspect. Null with
/// a reason when the file cannot be read or parsed.
SurfacePtr RasteriseSvg(const std::filesystem::path& file, int width, int height, std::string& error);

/// The raster size for showing a sprite of `svgSize` at `shownSize` pixels: the uniform scale that
/// covers the shown size, rounded up to its bucket. Zero when nothing would show.
struct RasterSize {
    int width = 0, height = 0;
    int bucket = 0;
};
RasterSize RasterSizeFor(Vec2 svgSize, Vec2 shownSize);

/// Textures cost memory in the graphics driver as well as ours: the rasters are kept under a budget
/// of bytes, and a raster no frame has drawn for a while goes even under it, so the map's art does
/// not stay resident through a level.
class SpriteRasters {
public:
    static constexpr size_t kDefaultBudgetBytes = size_t(24) << 20;
    /// Frames a raster may go undrawn before it is dropped (ten seconds at 60 frames a second).
    static constexpr uint64_t kUndrawnFrames = 600;

    explicit SpriteRasters(SDL_Renderer* renderer, size_t budgetBytes = kDefaultBudgetBytes, size_t capacity = 512)
        : renderer_(renderer), budgetBytes_(budgetBytes), cache_(capacity) {}

    /// Starts a frame drawn on a target of `width` x `height` pixels: rasters bigger than the
    /// target are made no bigger than it (the renderer stretches them), and rasters long undrawn or
    /// beyond the budget are dropped. Rasters drawn in the frame before are never dropped here.
    void BeginFrame(int width, int height);
    /// The texture of `sprite` for showing the whole sprite at `shownSize` pixels; nullptr when the
    /// sprite has no file or cannot be drawn (logged once per file).
    const Raster* Get(const Sprite& sprite, Vec2 shownSize);
    /// Drops every texture (the screen size changed, or the renderer lost them).
    void Clear() {
        cache_.Clear();
        bytes_ = 0;
    }
    size_t size() const { return cache_.size(); }
    /// Bytes of pixels the kept rasters hold.
    size_t bytes() const { return bytes_; }

private:
    struct Kept {
        Raster raster;
        uint64_t drawnInFrame = 0;
    };
    static size_t BytesOf(const Raster& r) { return size_t(r.width) * size_t(r.height) * 4; }

    SDL_Renderer* renderer_;
    size_t budgetBytes_;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
    int64_t targetPixels_ = 0;  ///< 0: no cap
    LruCache<Kept> cache_;
    std::set<std::string> failed_;
};

}  // namespace tessera
