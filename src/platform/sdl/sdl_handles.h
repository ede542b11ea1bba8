#pragma once
// Owning handles for SDL objects, so every early return frees what it made.
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace tessera {

/// Frees each kind of SDL object the way SDL wants, so one handle type serves them all.
struct SdlDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

/// An SDL surface freed with its handle.
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
/// An SDL texture destroyed with its handle.
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
/// An SDL renderer destroyed with its handle.
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
/// An SDL window destroyed with its handle.
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
/// A TTF font closed with its handle.
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;

/// A texture made for one renderer, with its size in pixels.
struct Raster {
    /// The picture, on the renderer it was made for.
    TexturePtr texture;
    /// Pixels of the picture it was made from.
    int width = 0, height = 0;
    /// Every pixel this one colour (a shade, a plain panel): drawn as a filled box.
    bool flat = false;
    /// The colour of a flat raster.
    SDL_Color colour{};
};

}  // namespace tessera
