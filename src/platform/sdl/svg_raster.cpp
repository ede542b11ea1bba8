/*
 * Turns the text of an SVG file into an SDL surface, whole or as one band of rows. Every call
 * reads the file first, even when a kept picture will serve, because the hash of its text is part
 * of the cache key. Drawing happens only on a cache miss or without a cache, and nothing is held
 * here between calls.
 */
#include "platform/sdl/svg_raster.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/file_read.h"
#include "platform/sdl/raster_file_cache.h"
#include "platform/svg_root.h"

namespace tessera {

namespace {

bool Read(const std::filesystem::path& file, std::string& text, std::string& error) {
    FileRead read = ReadRegularFile(file, kMaxSvgBytes);
    if (!read.ok()) {
        error = "cannot be read: it " + read.problem;
        return false;
    }
    text = std::move(read.bytes);
    return true;
}

SurfacePtr Rasterise(const std::string& document, int width, int height, std::string& error) {
    // The stream reads `document` in place, so the text must outlive it; the loader does not close
    // it, hence the close below.
    SDL_RWops* in = SDL_RWFromConstMem(document.data(), int(document.size()));
    SurfacePtr surface(in ? IMG_LoadSizedSVG_RW(in, width, height) : nullptr);
    if (in) SDL_RWclose(in);
    if (!surface) error = std::string("cannot be rasterised (") + SDL_GetError() + ")";
    return surface;
}

/// The picture `make` makes of `text`, or the one `cache` keeps of it, which it then keeps.
template <class Make>
SurfacePtr ThroughCache(RasterFileCache* cache, const std::string& text, RasterSource source, Make make) {
    if (!cache) return make();
    // Callers pass 0 for the document; hashing the text means an edited file misses its old
    // pictures.
    source.document = DocumentHash(text);
    if (SurfacePtr kept = cache->Find(source)) return kept;
    SurfacePtr made = make();
    // A failure is not kept, so the next call tries again.
    if (made) cache->Keep(source, *made);
    return made;
}

SurfacePtr RasteriseRows(const std::string& text, int width, int height, int top, int rows, std::string& error) {
    if (const std::optional<std::string> band = SvgRowsDocument(text, width, height, top, rows))
        return Rasterise(*band, width, rows, error);
    // A root the rows cannot be cut from by its view box: the whole picture, and the rows copied
    // out of it. Slower, and as exact.
    SurfacePtr whole = Rasterise(text, width, height, error);
    if (!whole) return nullptr;
    // The whole picture keeps its aspect and may be shorter than asked: at 90 rows high, a band
    // with top 64 and rows 32 copies 26 rows and leaves 6 zero; with top 96 it copies none.
    const int shown = std::max(0, std::min(rows, whole->h - top));
    SurfacePtr band(SDL_CreateRGBSurfaceWithFormat(0, whole->w, rows, 32, whole->format->format));
    if (!band) {
        error = std::string("cannot be rasterised (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::memset(band->pixels, 0, size_t(band->pitch) * size_t(rows));
    // Row by row, because the two surfaces may differ in pitch.
    for (int row = 0; row < shown; ++row)
        std::memcpy(static_cast<Uint8*>(band->pixels) + size_t(row) * size_t(band->pitch),
                    static_cast<const Uint8*>(whole->pixels) + size_t(top + row) * size_t(whole->pitch),
                    size_t(whole->w) * 4);
    return band;
}

}  // namespace

SurfacePtr RasteriseSvg(const std::filesystem::path& file, int width, int height, std::string& error,
                        RasterFileCache* cache) {
    std::string text;
    if (!Read(file, text, error)) return nullptr;
    return ThroughCache(cache, text, {0, width, height, 0, height},
                        [&] { return Rasterise(text, width, height, error); });
}

// Must build the same key as RasteriseSvg, top 0 and rows `height`, or it finds nothing. An
// unreadable file and a miss both give null, the reason being dropped.
SurfacePtr KeptSvgRaster(const std::filesystem::path& file, int width, int height, RasterFileCache& cache) {
    std::string text, error;
    if (!Read(file, text, error)) return nullptr;
    return cache.Find({DocumentHash(text), width, height, 0, height});
}

SurfacePtr RasteriseSvgRows(const std::filesystem::path& file, int width, int height, int top, int rows,
                            std::string& error, RasterFileCache* cache) {
    std::string text;
    if (!Read(file, text, error)) return nullptr;
    // Top and rows are in the key, so each band is kept separately.
    return ThroughCache(cache, text, {0, width, height, top, rows},
                        [&] { return RasteriseRows(text, width, height, top, rows, error); });
}

}  // namespace tessera
