#pragma once
// Sprites rasterised from their SVG files at the size the screen shows them. Sizes are rounded up to
// a bucket (steps of a quarter octave) so a piece that pulses or pops in does not re-rasterise every
// frame; each sprite keeps one texture per bucket it was shown at. Textures are made only when a
// frame draws them, and go again when no frame has drawn them for a while or when the least
// recently drawn ones no longer fit the texture budget.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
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

class SpriteRasters {
public:
    /// What the sprite textures may take together, unless the last two frames drew more: about
    /// what a level screen at 1080x1920 draws. What a screen draws is never dropped for it; the
    /// sizes a window went through as it popped in, and the screen before, go first.
    static constexpr size_t kDefaultBudgetBytes = size_t(12) << 20;
    /// Frames a raster may go undrawn before it is dropped (ten seconds at 60 frames a second): a
    /// window closing and opening again, or a piece that pulses through two sizes, finds its
    /// texture; a screen left behind lets go of it.
    static constexpr uint64_t kUndrawnFrames = 600;

    explicit SpriteRasters(SDL_Renderer* renderer, size_t budgetBytes = kDefaultBudgetBytes, size_t capacity = 512)
        : renderer_(renderer), cache_(capacity, budgetBytes) {}

    /// Starts a frame drawn on a target of `width` x `height` pixels: rasters bigger than the
    /// target are made no bigger than it (the renderer stretches them), and rasters long undrawn or
    /// beyond the budget are dropped. Rasters drawn in the frame before are never dropped here.
    void BeginFrame(int width, int height);
    /// The texture of `sprite` for showing the whole sprite at `shownSize` pixels; nullptr when the
    /// sprite has no file or cannot be drawn (logged once per file).
    const Raster* Get(const Sprite& sprite, Vec2 shownSize);
    /// Drops every texture (the screen size changed, or the renderer lost them).
    void Clear() { cache_.Clear(); }
    size_t size() const { return cache_.size(); }
    /// Bytes of pixels the kept rasters hold.
    size_t bytes() const { return cache_.cost(); }

private:
    /// The one colour the file draws all over (a shade, a plain panel), or none, worked out once
    /// per file from a small raster: such a sprite looks the same drawn as a box of that colour,
    /// at a sliver of the memory and the time.
    std::optional<SDL_Color> FlatColour(const Sprite& sprite);
    const Raster* Make(const std::string& key, const Sprite& sprite, int width, int height,
                       std::optional<SDL_Color> flat);

    SDL_Renderer* renderer_;
    int64_t targetPixels_ = 0;  ///< 0: no cap
    LruCache<Raster> cache_;
    std::set<std::string> failed_;
    std::map<std::string, std::optional<SDL_Color>> flat_;
};

}  // namespace tessera
