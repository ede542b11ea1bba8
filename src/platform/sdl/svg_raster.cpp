#include "platform/sdl/svg_raster.h"

#include <SDL_image.h>

namespace tessera {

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

}  // namespace tessera
