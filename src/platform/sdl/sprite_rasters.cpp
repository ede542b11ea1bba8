#include "platform/sdl/sprite_rasters.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/memory.h"
#include "platform/sprite.h"

namespace tessera {

namespace {
constexpr float kBucketsPerOctave = 4;
// Larger than any phone screen side; keeps a runaway scale from asking for gigabytes.
constexpr int kMaxRasterSide = 4096;
// Rasters smaller than this are cheap enough not to ask whether their sprite is flat.
constexpr int kFlatCheckPixels = 256 * 256;
// The side a flat sprite is drawn from, and the bucket its one raster is kept under.
constexpr float kFlatRasterSide = 32;
constexpr int kFlatBucket = 1000;
constexpr int kBackdropBucket = 1 << 20;

// Textures this large that go are worth handing back to the system at once (see below).
constexpr size_t kReturnBytes = size_t(4) << 20;

size_t RasterBytes(int width, int height) { return size_t(width) * size_t(height) * 4; }

void ReturnFreedTextureMemory(size_t freedBytes) {
    // A texture is one big block in the allocator (ours for a software renderer, the driver's for
    // a software OpenGL): worth handing back as soon as it goes.
    if (freedBytes >= kReturnBytes) ReturnFreedMemory();
}

RasterSize FlatRasterSize(Vec2 svgSize) {
    const float scale = std::min(1.0f, kFlatRasterSide / std::max(svgSize.x, svgSize.y));
    return {std::max(1, int(std::lround(svgSize.x * scale))), std::max(1, int(std::lround(svgSize.y * scale))), 0};
}
}  // namespace

SurfacePtr RasteriseSvg(const std::filesystem::path& file, int width, int height, std::string& error) {
    SDL_RWops* in = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!in) {
        error = "cannot be read";
        return nullptr;
    }
    SurfacePtr surface(IMG_LoadSizedSVG_RW(in, width, height));
    SDL_RWclose(in);
    if (!surface) error = std::string("cannot be rasterised (") + SDL_GetError() + ")";
    return surface;
}

RasterSize RasterSizeFor(Vec2 svgSize, Vec2 shownSize) {
    if (svgSize.x <= 0 || svgSize.y <= 0 || shownSize.x <= 0 || shownSize.y <= 0) return {};
    float scale = std::max(shownSize.x / svgSize.x, shownSize.y / svgSize.y);
    int bucket = int(std::ceil(std::log2(scale) * kBucketsPerOctave - 1e-3f));
    float bucketScale = std::exp2(float(bucket) / kBucketsPerOctave);
    float longest = std::max(svgSize.x, svgSize.y) * bucketScale;
    if (longest > float(kMaxRasterSide)) bucketScale *= float(kMaxRasterSide) / longest;
    return {std::max(1, int(std::ceil(svgSize.x * bucketScale - 1e-3f))),
            std::max(1, int(std::ceil(svgSize.y * bucketScale - 1e-3f))), bucket};
}

void SpriteRasters::BeginFrame(int width, int height) {
    targetPixels_ = int64_t(std::max(width, 0)) * int64_t(std::max(height, 0));
    ReturnFreedTextureMemory(cache_.Tick(kUndrawnFrames));
}

const Raster* SpriteRasters::Get(const Sprite& sprite, Vec2 shownSize) {
    if (sprite.file.empty()) return nullptr;
    RasterSize size = RasterSizeFor(sprite.pixelSize, shownSize);
    if (size.width == 0) return nullptr;
    std::string file = sprite.file.string();
    if (failed_.count(file)) return nullptr;
    const int64_t backdropPixels = targetPixels_ / 2;
    std::optional<SDL_Color> flat;
    if (size.width * size.height > kFlatCheckPixels && (flat = FlatColour(sprite))) {
        const RasterSize small = FlatRasterSize(sprite.pixelSize);
        size = {small.width, small.height, kFlatBucket};
    } else if (backdropPixels > 0 && int64_t(size.width) * size.height > targetPixels_) {
        // A sprite shown larger than the whole target (a backdrop) is mostly off screen, and a
        // backdrop is soft art: half the target's pixels, stretched, look the same and cost a fraction.
        const double shrink = std::sqrt(double(backdropPixels) / (double(size.width) * size.height));
        size.width = std::max(1, int(size.width * shrink));
        size.height = std::max(1, int(size.height * shrink));
        size.bucket = kBackdropBucket;  // one capped raster per sprite, whatever the scale
    }
    std::string key = file + "@" + std::to_string(size.bucket);
    if (Raster* cached = cache_.Find(key)) return cached;
    return Make(key, sprite, size.width, size.height, flat);
}

const Raster* SpriteRasters::Make(const std::string& key, const Sprite& sprite, int width, int height,
                                  std::optional<SDL_Color> flat) {
    const std::string file = sprite.file.string();
    std::string error;
    ReturnFreedTextureMemory(cache_.MakeRoom(RasterBytes(width, height)));
    SurfacePtr surface = RasteriseSvg(sprite.file, width, height, error);
    TexturePtr texture(surface ? SDL_CreateTextureFromSurface(renderer_, surface.get()) : nullptr);
    if (!texture) {
        if (surface) error = std::string("cannot become a texture (") + SDL_GetError() + ")";
        failed_.insert(file);
        Log("Sprite " + file + " " + error + "; it is not drawn");
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    const size_t bytes = RasterBytes(surface->w, surface->h);
    return &cache_.Insert(
        key, Raster{std::move(texture), surface->w, surface->h, flat.has_value(), flat.value_or(SDL_Color{})},
        bytes);
}

std::optional<SDL_Color> SpriteRasters::FlatColour(const Sprite& sprite) {
    const std::string file = sprite.file.string();
    if (auto known = flat_.find(file); known != flat_.end()) return known->second;
    const RasterSize size = FlatRasterSize(sprite.pixelSize);
    std::string error;
    SurfacePtr probe = RasteriseSvg(sprite.file, size.width, size.height, error);
    std::optional<SDL_Color> colour;
    if (probe && probe->format->BytesPerPixel == 4 && SDL_LockSurface(probe.get()) == 0) {
        const auto* row0 = static_cast<const Uint8*>(probe->pixels);
        const Uint32 first = *reinterpret_cast<const Uint32*>(row0);
        bool flat = true;
        for (int y = 0; y < probe->h && flat; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(row0 + size_t(y) * size_t(probe->pitch));
            flat = std::all_of(row, row + probe->w, [first](Uint32 pixel) { return pixel == first; });
        }
        if (flat) {
            SDL_Color c;
            SDL_GetRGBA(first, probe->format, &c.r, &c.g, &c.b, &c.a);
            colour = c;
        }
        SDL_UnlockSurface(probe.get());
    }
    flat_[file] = colour;
    return colour;
}

}  // namespace tessera
