/*
 * Draws one frame's draw list into a picture in memory with SDL's software renderer, then saves
 * that as a PNG, so no window is needed. The path and size are checked before any font is read or
 * pixel allocated, and each failure returns false with a whole sentence in `error`.
 */
#include "platform/sdl/render_to_png.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/draw_list.h"
#include "platform/file_write.h"
#include "platform/sdl/frame_renderer.h"
#include "platform/sdl/ttf_session.h"

namespace tessera {

namespace {
// Larger than any phone screen; a typing slip in --size should not ask for gigabytes.
constexpr int kMaxPictureSide = 8192;
}  // namespace

bool RenderToPng(const DrawList& frame, int width, int height, const std::filesystem::path& file, std::string& error,
                 const std::filesystem::path& assetRoot) {
    if (const std::string problem = OutputFileProblem(file); !problem.empty()) {
        error = "Cannot write " + file.string() + ": it " + problem + ".";
        return false;
    }
    // Both limits are allowed sizes: at four bytes a pixel, 8192x8192 takes 256 MiB.
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) {
        error = "The picture size " + std::to_string(width) + "x" + std::to_string(height) + " is not between 1x1 and " +
                std::to_string(kMaxPictureSide) + "x" + std::to_string(kMaxPictureSide) + ".";
        return false;
    }
    TtfSession ttf;
    if (!ttf.ok()) {
        error = std::string("Cannot draw the picture: the text library did not start (") + TTF_GetError() + ").";
        return false;
    }
    FontFaces fonts;
    if (!ReadGameFonts(assetRoot, fonts, error)) {
        error = "Cannot draw the picture: " + error + ".";
        return false;
    }
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    // A failed surface leaves the renderer null too, so one check covers both. Declared after the
    // picture, the renderer is destroyed before the pixels it draws into.
    RendererPtr renderer(picture ? SDL_CreateSoftwareRenderer(picture.get()) : nullptr);
    if (!renderer) {
        error = std::string("Cannot draw the picture: ") + SDL_GetError() + ".";
        return false;
    }
    {
        // Textures belong to the renderer and go before it.
        FrameRenderer drawer(renderer.get(), std::move(fonts));
        drawer.Draw(frame);
        // SDL may queue draw commands; this runs them, so the pixels are complete before they are
        // saved.
        SDL_RenderFlush(renderer.get());
    }
    if (IMG_SavePNG(picture.get(), file.string().c_str()) != 0) {
        error = "Cannot write " + file.string() + ": " + SDL_GetError() + ".";
        return false;
    }
    return true;
}

}  // namespace tessera
