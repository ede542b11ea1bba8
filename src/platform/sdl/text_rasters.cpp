#include "platform/sdl/text_rasters.h"

#include <algorithm>
#include <cmath>

#include "platform/draw_list.h"
#include "platform/file_read.h"
#include "platform/log.h"

namespace tessera {

namespace {

constexpr int kMaxFontPixels = 1024;
// Enough for every size on screen at once (labels, titles, pop-ups) plus a scaling animation.
constexpr size_t kFontSizesKept = 24;

Uint8 Byte(float channel) { return Uint8(std::lround(Clamp01(channel) * 255.0f)); }

SDL_Color Opaque(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), 255}; }

int WrappedAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Center: break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

// Everything that changes the pixels of the texture; the fill's alpha is left out on purpose.
std::string KeyOf(const DrawCommand& c, int pixels, int outline) {
    SDL_Color fill = Opaque(c.color);
    std::string key = c.text;
    key += '\0';
    for (int v : {pixels, outline, int(c.align), int(fill.r), int(fill.g), int(fill.b)}) key += std::to_string(v) + ",";
    if (outline > 0)
        for (float v : {c.outline.r, c.outline.g, c.outline.b, c.outline.a}) key += std::to_string(Byte(v)) + ",";
    return key;
}

}  // namespace

std::filesystem::path GameFontFile(const std::filesystem::path& assetRoot) {
    return assetRoot / "fonts" / "DejaVuSans-Bold.ttf";
}

bool ReadFontFile(const std::filesystem::path& file, std::vector<unsigned char>& bytes, std::string& error) {
    // The game's font is under a megabyte; a file swapped for something else is not read for ever.
    constexpr size_t kMaxFontBytes = 32 << 20;
    const FileRead read = ReadRegularFile(file, kMaxFontBytes);
    bytes.assign(read.bytes.begin(), read.bytes.end());
    if (bytes.empty()) {
        error = "the font " + file.string() + " cannot be read" + (read.ok() ? "" : ": it " + read.problem);
        return false;
    }
    FontPtr font(TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, 16));
    if (!font) {
        error = "the font " + file.string() + " is not a usable TrueType font";
        return false;
    }
    return true;
}

TextRasters::TextRasters(SDL_Renderer* renderer, std::vector<unsigned char> fontBytes, size_t capacity,
                         size_t budgetBytes)
    : renderer_(renderer), fontBytes_(std::move(fontBytes)), fonts_(kFontSizesKept), texts_(capacity, budgetBytes) {}

TTF_Font* TextRasters::FontOfSize(int pixels) {
    std::string key = std::to_string(pixels);
    if (FontPtr* font = fonts_.Find(key)) return font->get();
    // The font reads from our bytes for as long as it is open, so they are never freed before it.
    FontPtr font(TTF_OpenFontRW(SDL_RWFromConstMem(fontBytes_.data(), int(fontBytes_.size())), 1, pixels));
    if (!font) return nullptr;
    return fonts_.Insert(key, std::move(font)).get();
}

const Raster* TextRasters::Get(const DrawCommand& c) {
    int pixels = std::min(int(std::lround(c.fontSize)), kMaxFontPixels);
    if (c.text.empty() || pixels < 1) return nullptr;
    int outline = c.outline.a > 0 ? int(std::lround(c.outlineWidth)) : 0;
    std::string key = KeyOf(c, pixels, outline);
    if (Raster* cached = texts_.Find(key)) return cached;

    TTF_Font* font = FontOfSize(pixels);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, WrappedAlign(c.align));
    TTF_SetFontOutline(font, 0);
    // Wrap length 0 breaks lines only at newlines: the layout of a text is the caller's.
    SurfacePtr fill(TTF_RenderUTF8_Blended_Wrapped(font, c.text.c_str(), Opaque(c.color), 0));
    if (!fill) return nullptr;
    SurfacePtr result = std::move(fill);
    if (outline > 0) {
        // The outline is the same text rendered fatter, with the fill laid over its middle.
        SDL_Color edge = Opaque(c.outline);
        edge.a = Byte(c.outline.a);
        TTF_SetFontOutline(font, outline);
        SurfacePtr under(TTF_RenderUTF8_Blended_Wrapped(font, c.text.c_str(), edge, 0));
        TTF_SetFontOutline(font, 0);
        if (under) {
            SDL_SetSurfaceBlendMode(result.get(), SDL_BLENDMODE_BLEND);
            SDL_Rect at{outline, outline, result->w, result->h};
            SDL_BlitSurface(result.get(), nullptr, under.get(), &at);
            result = std::move(under);
        }
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, result.get()));
    if (!texture) {
        Log(std::string("A text could not become a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return &texts_.Insert(key, Raster{std::move(texture), result->w, result->h}, size_t(result->w) * size_t(result->h) * 4);
}

}  // namespace tessera
