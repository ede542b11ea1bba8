#include "platform/sdl/sprite_check.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/svg_raster.h"
#include "platform/sprite.h"

namespace tessera {

namespace {

// Every shape is parsed and rasterised at any size, so a small picture proves a file draws; at full
// size the backgrounds alone would cost a quarter of a second of start-up.
constexpr float kCheckSide = 96;

bool HasVisiblePixel(SDL_Surface* surface) {
    SDL_LockSurface(surface);
    bool visible = false;
    for (int y = 0; y < surface->h && !visible; ++y) {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w && !visible; ++x) {
            Uint32 pixel = 0;
            SDL_memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
            Uint8 r, g, b, a;
            SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
            visible = a > 0;
        }
    }
    SDL_UnlockSurface(surface);
    return visible;
}

}  // namespace

void LoadCheckedSprites(const std::filesystem::path& folder, SpriteLibrary& library, std::vector<std::string>& errors) {
    library.LoadFolder(folder, errors);
    for (const auto& [name, sprite] : library.all()) {
        if (sprite.file.empty()) continue;
        std::string error;
        float scale = std::min(1.0f, kCheckSide / std::max(sprite.pixelSize.x, sprite.pixelSize.y));
        SurfacePtr surface = RasteriseSvg(sprite.file, std::max(1, int(std::ceil(sprite.pixelSize.x * scale))),
                                          std::max(1, int(std::ceil(sprite.pixelSize.y * scale))), error);
        if (!surface)
            errors.push_back(sprite.file.string() + ": " + error);
        else if (!HasVisiblePixel(surface.get()))
            // Shapes the rasteriser skips (text, filters, masks, clip paths) leave an empty picture.
            errors.push_back(sprite.file.string() + ": draws nothing (only shapes the game cannot draw?)");
    }
}

}  // namespace tessera
