#pragma once
// Sprites rasterised from their SVG files at the size the screen shows them. Sizes are rounded up to
// a bucket (steps of a quarter octave) so a piece that pulses or pops in does not re-rasterise every
// frame; each sprite keeps one texture per bucket it was shown at, least recently used ones go.
#include <SDL.h>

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

class SpriteRasters {
public:
    explicit SpriteRasters(SDL_Renderer* renderer, size_t capacity = 512) : renderer_(renderer), cache_(capacity) {}

    /// The texture of `sprite` for showing the whole sprite at `shownSize` pixels; nullptr when the
    /// sprite has no file or cannot be drawn (logged once per file).
    const Raster* Get(const Sprite& sprite, Vec2 shownSize);
    /// Drops every texture (the screen size changed, or the renderer lost them).
    void Clear() { cache_.Clear(); }
    size_t size() const { return cache_.size(); }

private:
    SDL_Renderer* renderer_;
    LruCache<Raster> cache_;
    std::set<std::string> failed_;
};

}  // namespace tessera
