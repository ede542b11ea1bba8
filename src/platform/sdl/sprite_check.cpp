#include "platform/sdl/sprite_check.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "platform/sdl/svg_raster.h"
#include "platform/sprite.h"
#include "platform/threads.h"

namespace tessera {

namespace {

// Every shape is parsed and rasterised at any size, so a small picture proves a file draws; at full
// size the backgrounds alone would cost a quarter of a second of start-up.
constexpr float kCheckSide = 96;

// The check runs while the window and its renderer open, and a software OpenGL starts threads of
// its own then: a few helpers finish the sprites well before the renderer is ready, more would only
// take the cores it wants.
constexpr unsigned kMostCheckThreads = 4;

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

/// Why `sprite` does not draw, or empty when it does.
std::string DrawingProblem(const Sprite& sprite) {
    std::string error;
    float scale = std::min(1.0f, kCheckSide / std::max(sprite.pixelSize.x, sprite.pixelSize.y));
    SurfacePtr surface = RasteriseSvg(sprite.file, std::max(1, int(std::ceil(sprite.pixelSize.x * scale))),
                                      std::max(1, int(std::ceil(sprite.pixelSize.y * scale))), error);
    if (!surface) return sprite.file.string() + ": " + error;
    // Shapes the rasteriser skips (text, filters, masks, clip paths) leave an empty picture.
    if (!HasVisiblePixel(surface.get())) return sprite.file.string() + ": draws nothing (only shapes the game cannot draw?)";
    return "";
}

unsigned CheckThreads(size_t sprites) {
    if (!kThreadsAvailable) return 1;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return unsigned(std::min<size_t>({cores, kMostCheckThreads, std::max<size_t>(sprites, 1)}));
}

}  // namespace

void LoadCheckedSprites(const std::filesystem::path& folder, SpriteLibrary& library, std::vector<std::string>& errors) {
    library.LoadFolder(folder, errors);
    std::vector<const Sprite*> drawn;
    for (const auto& [name, sprite] : library.all())
        if (!sprite.file.empty()) drawn.push_back(&sprite);
    // Each sprite's problem goes in its own place, so the errors come in the library's order
    // whichever thread found them.
    std::vector<std::string> problems(drawn.size());
    std::atomic<size_t> next{0};
    auto check = [&] {
        for (size_t i = next++; i < drawn.size(); i = next++) problems[i] = DrawingProblem(*drawn[i]);
    };
    std::vector<std::thread> helpers;
    for (unsigned i = 1; i < CheckThreads(drawn.size()); ++i) helpers.emplace_back(check);
    check();
    for (std::thread& helper : helpers) helper.join();
    for (std::string& problem : problems)
        if (!problem.empty()) errors.push_back(std::move(problem));
}

}  // namespace tessera
