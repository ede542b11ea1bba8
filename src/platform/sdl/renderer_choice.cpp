#include "platform/sdl/renderer_choice.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/log.h"
#include "platform/sdl/sdl_handles.h"

namespace tessera {

namespace {

constexpr std::string_view kOpenGl = "opengl";

// The memory holds one description, "opengl (fixed pipeline)" or so; a file far longer is not ours.
constexpr size_t kMostMemoryBytes = 256;

bool SameDriver(std::string_view a, std::string_view b) { return SDL_strcasecmp(a.data(), b.data()) == 0; }

// The test frame is a row of small squares at the top-left corner, one for each way a frame
// draws; each square's middle pixel is what it must show.
constexpr int kSquare = 8;
constexpr SDL_Color kBackground{30, 60, 120, 255}, kRed{230, 40, 40, 255}, kGreen{40, 200, 60, 255};

/// A picture of one colour, made the way sprites and texts become textures: a texture, then its
/// pixels.
TexturePtr SolidPicture(SDL_Renderer* renderer, SDL_Color colour) {
    SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, kSquare, kSquare, 32, SDL_PIXELFORMAT_RGBA32));
    if (!pixels) return nullptr;
    SDL_FillRect(pixels.get(), nullptr, SDL_MapRGBA(pixels->format, colour.r, colour.g, colour.b, colour.a));
    TexturePtr texture(SDL_CreateTexture(renderer, pixels->format->format, SDL_TEXTUREACCESS_STATIC, kSquare, kSquare));
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, pixels->pixels, pixels->pitch) != 0) return nullptr;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

SDL_FRect Square(int index) { return {float(index * kSquare), 0, float(kSquare), float(kSquare)}; }

void DrawPicture(SDL_Renderer* renderer, SDL_Texture* picture, int square, SDL_Color tint) {
    SDL_SetTextureColorMod(picture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(picture, tint.a);
    const SDL_FRect box = Square(square);
    SDL_RenderCopyExF(renderer, picture, nullptr, &box, 0, nullptr, SDL_FLIP_NONE);
}

Uint8 Mix(Uint8 over, Uint8 under, Uint8 alpha) { return Uint8((over * alpha + under * (255 - alpha) + 127) / 255); }

SDL_Color HalfOver(SDL_Color over, SDL_Color under) {
    return {Mix(over.r, under.r, 128), Mix(over.g, under.g, 128), Mix(over.b, under.b, 128), 255};
}

bool Near(const Uint8* pixel, SDL_Color expected) {
    constexpr int kTolerance = 12;
    return std::abs(pixel[0] - expected.r) <= kTolerance && std::abs(pixel[1] - expected.g) <= kTolerance &&
           std::abs(pixel[2] - expected.b) <= kTolerance;
}

std::vector<std::string> DriverNames() {
    std::vector<std::string> names;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0) names.emplace_back(info.name);
    }
    return names;
}

SDL_Renderer* Open(SDL_Window* window, const RendererCandidate& candidate) {
    const std::vector<std::string> names = DriverNames();
    int index = -1;
    for (size_t i = 0; i < names.size(); ++i)
        if (SameDriver(names[i], candidate.driver)) index = int(i);
    if (index < 0) return nullptr;
    // Read as the OpenGL renderer opens, and by the OpenGL renderer SDL opens behind a window that
    // the software renderer draws into, which must have its shaders too. Over whatever the
    // environment says, so that the next candidate is what it says it is.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_OPENGL_SHADERS, candidate.shaders ? "1" : "0", SDL_HINT_OVERRIDE);
    // SDL stops batching draw calls for a renderer asked for by name, in case the game draws with
    // OpenGL itself; ours never does, and a frame of many sprites is far cheaper in one batch.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    const Uint32 kind = SameDriver(candidate.driver, "software") ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    return SDL_CreateRenderer(window, index, kind | SDL_RENDERER_PRESENTVSYNC);
}

}  // namespace

std::string RendererCandidate::Describe() const {
    if (!SameDriver(driver, kOpenGl)) return driver;
    return driver + (shaders ? " (shaders)" : " (fixed pipeline)");
}

std::vector<RendererCandidate> RendererCandidates(const std::vector<std::string>& drivers, const char* named,
                                                  std::string_view remembered) {
    std::vector<RendererCandidate> candidates;
    auto add = [&](const std::string& driver) {
        if (SameDriver(driver, kOpenGl)) candidates.push_back({driver, false});
        candidates.push_back({driver, true});
    };
    const std::string chosen = named ? named : "";
    for (const std::string& driver : drivers)
        if (!chosen.empty() && SameDriver(driver, chosen)) add(driver);
    const size_t rest = candidates.size();
    for (const std::string& driver : drivers)
        if (chosen.empty() || !SameDriver(driver, chosen)) add(driver);
    // The one that drew goes first among the player's driver's candidates when it is one of them,
    // else first among the rest.
    const auto drew = std::find_if(candidates.begin(), candidates.end(),
                                   [&](const RendererCandidate& c) { return c.Describe() == remembered; });
    if (drew != candidates.end()) {
        const auto group = drew - candidates.begin() < long(rest) ? candidates.begin() : candidates.begin() + long(rest);
        std::rotate(group, drew, drew + 1);
    }
    return candidates;
}

std::string RememberedRenderer(const std::filesystem::path& file, const std::vector<std::string>& drivers) {
    const FileRead read = ReadRegularFile(file, kMostMemoryBytes);
    if (read.status == FileRead::Status::Missing) return "";
    constexpr std::string_view kUsualOrder = "; the renderers are tried in their usual order";
    if (!read.ok()) {
        Log(file.string() + ": the renderer that drew last time is not known: it " + read.problem +
            std::string(kUsualOrder));
        return "";
    }
    std::string described = read.bytes;
    if (!described.empty() && described.back() == '\n') described.pop_back();
    for (const RendererCandidate& candidate : RendererCandidates(drivers, nullptr))
        if (candidate.Describe() == described) return described;
    Log(file.string() + ":1: names no renderer this game can open" + std::string(kUsualOrder));
    return "";
}

void RememberRenderer(const std::filesystem::path& file, const std::string& described) {
    // Written whole, so a game starting meanwhile reads the old name or the new one, never half of one.
    if (const std::string problem = WriteFileWhole(file, described + "\n"); !problem.empty())
        Log(file.string() + ": the renderer that drew is not remembered: it " + problem);
}

bool DrawsTestFrame(SDL_Renderer* renderer) {
    TexturePtr red = SolidPicture(renderer, kRed);
    if (!red) return false;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, kBackground.r, kBackground.g, kBackground.b, 255);
    SDL_RenderClear(renderer);
    DrawPicture(renderer, red.get(), 1, {255, 255, 255, 255});
    DrawPicture(renderer, red.get(), 2, {128, 255, 255, 255});
    DrawPicture(renderer, red.get(), 3, {255, 255, 255, 128});
    // A picture made after others were drawn (they have gone to the driver, as a frame's have
    // when the next one's new sprites and texts are made), then it and an old one drawn.
    SDL_RenderFlush(renderer);
    TexturePtr green = SolidPicture(renderer, kGreen);
    if (!green) return false;
    DrawPicture(renderer, green.get(), 4, {255, 255, 255, 255});
    DrawPicture(renderer, red.get(), 5, {255, 255, 255, 255});
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 128);
    const SDL_FRect box = Square(6);
    SDL_RenderFillRectF(renderer, &box);
    const std::array<SDL_Color, 7> expected{
        kBackground, kRed, SDL_Color{115, 40, 40, 255}, HalfOver(kRed, kBackground), kGreen, kRed,
        HalfOver({255, 255, 255, 255}, kBackground)};

    std::array<Uint8, expected.size() * kSquare * kSquare * 4> pixels{};
    const SDL_Rect all{0, 0, int(expected.size()) * kSquare, kSquare};
    const bool read = SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_RGBA32, pixels.data(), all.w * 4) == 0;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (!read) return true;
    for (size_t i = 0; i < expected.size(); ++i) {
        const size_t middle = size_t(kSquare / 2) * size_t(all.w) + i * kSquare + kSquare / 2;
        if (!Near(&pixels[middle * 4], expected[i])) return false;
    }
    return true;
}

SDL_Renderer* OpenDrawingRenderer(SDL_Window* window, const std::filesystem::path& memory, std::string& chosen,
                                  std::string& error) {
    const std::vector<std::string> drivers = DriverNames();
    const std::string remembered = memory.empty() ? "" : RememberedRenderer(memory, drivers);
    std::string blank;
    for (const RendererCandidate& candidate :
         RendererCandidates(drivers, SDL_GetHint(SDL_HINT_RENDER_DRIVER), remembered)) {
        SDL_Renderer* renderer = Open(window, candidate);
        if (!renderer) continue;
        if (DrawsTestFrame(renderer)) {
            chosen = candidate.Describe();
            if (!blank.empty()) Log("Drawing with " + chosen + ": " + blank + " did not draw a test frame as drawn");
            if (!memory.empty() && chosen != remembered) RememberRenderer(memory, chosen);
            return renderer;
        }
        SDL_DestroyRenderer(renderer);
        blank += (blank.empty() ? "" : ", ") + candidate.Describe();
    }
    error = std::string("Cannot open a window: ") +
            (blank.empty() ? std::string("no renderer opens (") + SDL_GetError() + ")"
                           : "no renderer draws (" + blank + " tried)") +
            ".";
    return nullptr;
}

}  // namespace tessera
