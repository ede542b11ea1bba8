/*
 * Draws one SVG as square pictures, either for a window's icon or as PNG files in a folder. Both
 * uses go through RasteriseAppIcon, which checks the side and the drawn shape, so its error text
 * reaches the caller unchanged. Nothing is kept between calls, and each size asks for its own
 * raster instead of scaling a shared one.
 */
#include "platform/sdl/app_icon.h"

#include <SDL_image.h>

#include "platform/sdl/svg_raster.h"

namespace tessera {

namespace {
// Big enough for a high-DPI task bar; the window manager scales it down for smaller places.
constexpr int kWindowIconSide = 128;
}  // namespace

std::filesystem::path AppIconFile(const std::filesystem::path& assetRoot) {
    return assetRoot / "icons" / "tessera.svg";
}

SurfacePtr RasteriseAppIcon(const std::filesystem::path& svg, int side, std::string& error) {
    // Takes the reason as the rest of a sentence, such as "is not square", and returns the null
    // surface to pass on.
    auto fail = [&](const std::string& reason) {
        error = "The icon " + svg.string() + " " + reason + ".";
        return SurfacePtr();
    };
    // Both limits are allowed: 8 and 1024 pass, while 7 is turned down before the rasteriser is
    // called.
    if (side < kMinIconSide || side > kMaxIconSide)
        return fail("cannot be drawn at " + std::to_string(side) + " pixels (sides run from " +
                    std::to_string(kMinIconSide) + " to " + std::to_string(kMaxIconSide) + ")");
    std::string reason;
    SurfacePtr icon = RasteriseSvg(svg, side, side, reason);
    if (!icon) return fail(reason);
    if (icon->w != side || icon->h != side)
        return fail("is not square (drawn " + std::to_string(icon->w) + " x " + std::to_string(icon->h) + ")");
    return icon;
}

bool WriteAppIconPngs(const std::filesystem::path& svg, const std::filesystem::path& dir,
                      const std::vector<int>& sides, std::string& error) {
    std::error_code ec;
    // The return value is also false for a folder that already exists, so the error code is what
    // tells a failure.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "The folder " + dir.string() + " cannot be made: " + ec.message() + ".";
        return false;
    }
    // PNGs written before a failing side stay in the folder.
    for (int side : sides) {
        SurfacePtr icon = RasteriseAppIcon(svg, side, error);
        if (!icon) return false;
        auto file = dir / (std::to_string(side) + ".png");
        if (IMG_SavePNG(icon.get(), file.string().c_str()) != 0) {
            error = "Cannot write " + file.string() + ": " + SDL_GetError() + ".";
            return false;
        }
    }
    return true;
}

bool SetWindowIcon(SDL_Window* window, const std::filesystem::path& assetRoot, std::string& error) {
    SurfacePtr icon = RasteriseAppIcon(AppIconFile(assetRoot), kWindowIconSide, error);
    if (!icon) return false;
    SDL_SetWindowIcon(window, icon.get());  // SDL keeps its own copy
    return true;
}

}  // namespace tessera
