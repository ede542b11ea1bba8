#include "platform/sdl/sprite_rasters.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/sprite.h"

namespace tessera {

namespace {
constexpr float kBucketsPerOctave = 4;
// Larger than any phone screen side; keeps a runaway scale from asking for gigabytes.
constexpr int kMaxRasterSide = 4096;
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
    ++frame_;
    cache_.DropOldestWhile([this](const Kept& kept) {
        const bool drawnLately = kept.drawnInFrame + 1 >= frame_;
        if (drawnLately || (kept.drawnInFrame + kUndrawnFrames >= frame_ && bytes_ <= budgetBytes_)) return false;
        bytes_ -= BytesOf(kept.raster);
        return true;
    });
}

const Raster* SpriteRasters::Get(const Sprite& sprite, Vec2 shownSize) {
    if (sprite.file.empty()) return nullptr;
    RasterSize size = RasterSizeFor(sprite.pixelSize, shownSize);
    if (size.width == 0) return nullptr;
    // A sprite shown larger than the whole target (a backdrop) is mostly off screen: a raster of the
    // target's size, stretched, looks the same and costs a fraction.
    if (targetPixels_ > 0 && int64_t(size.width) * size.height > targetPixels_) {
        const double shrink = std::sqrt(double(targetPixels_) / (double(size.width) * size.height));
        size.width = std::max(1, int(size.width * shrink));
        size.height = std::max(1, int(size.height * shrink));
        size.bucket = 1 << 20;  // one capped raster per sprite, whatever the scale
    }
    std::string file = sprite.file.string();
    std::string key = file + "@" + std::to_string(size.bucket);
    if (Kept* cached = cache_.Find(key)) {
        cached->drawnInFrame = frame_;
        return &cached->raster;
    }
    if (failed_.count(file)) return nullptr;

    std::string error;
    SurfacePtr surface = RasteriseSvg(sprite.file, size.width, size.height, error);
    TexturePtr texture(surface ? SDL_CreateTextureFromSurface(renderer_, surface.get()) : nullptr);
    if (!texture) {
        if (surface) error = std::string("cannot become a texture (") + SDL_GetError() + ")";
        failed_.insert(file);
        Log("Sprite " + file + " " + error + "; it is not drawn");
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    // Making room by count here, rather than letting the cache do it unseen, keeps the byte tally true.
    cache_.DropOldestWhile([this](const Kept& kept) {
        if (cache_.size() < cache_.capacity()) return false;
        bytes_ -= BytesOf(kept.raster);
        return true;
    });
    Raster raster{std::move(texture), surface->w, surface->h};
    bytes_ += BytesOf(raster);
    return &cache_.Insert(key, Kept{std::move(raster), frame_}).raster;
}

}  // namespace tessera
