#include "platform/sdl/text_rasters.h"

#include <algorithm>
#include <cmath>

#include "platform/draw_list.h"
#include "platform/file_read.h"
#include "platform/log.h"

namespace tessera {

namespace {

constexpr int kMaxFontPixels = 1024;
// Enough for every size and outline on screen at once (labels, titles, pop-ups) plus a scaling
// animation.
constexpr size_t kFontSizesKept = 32;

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

// How far off the size asked a texture made for another size may be while the size is changing:
// a quarter octave, as for sprites.
constexpr float kNearSize = 1.19f;

// Everything that changes the pixels of the texture; the fill's alpha is left out on purpose.
// With `pixels` and `outline` -1, the key of the text at every size.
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
    : renderer_(renderer), fontBytes_(std::move(fontBytes)), fonts_(kFontSizesKept), texts_(capacity, budgetBytes), sizes_(capacity) {}

TTF_Font* TextRasters::FontOf(int pixels, int outline) {
    // A font keeps the glyphs it rendered, and changing its outline throws them away: the fill and
    // the outline of a text each have a font of their own, so both stay warm.
    std::string key = std::to_string(pixels) + "/" + std::to_string(outline);
    if (FontPtr* font = fonts_.Find(key)) return font->get();
    // The font reads from our bytes for as long as it is open, so they are never freed before it.
    FontPtr font(TTF_OpenFontRW(SDL_RWFromConstMem(fontBytes_.data(), int(fontBytes_.size())), 1, pixels));
    if (!font) return nullptr;
    TTF_SetFontOutline(font.get(), outline);
    return fonts_.Insert(key, std::move(font)).get();
}

const Raster* TextRasters::Get(const DrawCommand& c, float* drawScale) {
    if (drawScale) *drawScale = 1;
    int pixels = std::min(int(std::lround(c.fontSize)), kMaxFontPixels);
    if (c.text.empty() || pixels < 1) return nullptr;
    int outline = c.outline.a > 0 ? int(std::lround(c.outlineWidth)) : 0;
    std::string key = KeyOf(c, pixels, outline);
    Raster* exact = texts_.Find(key);
    if (!drawScale) return exact ? exact : Make(c, pixels, outline, key);

    // A size other than the one drawn last frame is a size that is changing: the texture made
    // last serves while near enough, so a label popping in is made a few times, not every frame.
    const std::string anySize = KeyOf(c, -1, outline > 0 ? -1 : 0);
    SizeSeen* seen = sizes_.Find(anySize);
    const bool changing = seen && seen->frame + 1 >= frame_ && seen->pixels != pixels;
    if (!seen) seen = &sizes_.Insert(anySize, SizeSeen{});
    seen->pixels = pixels;
    seen->frame = frame_;
    if (exact) return exact;
    if (changing && float(seen->madePixels) <= float(pixels) * kNearSize &&
        float(seen->madePixels) * kNearSize >= float(pixels))
        if (Raster* near = texts_.Find(seen->madeKey)) {
            *drawScale = float(pixels) / float(seen->madePixels);
            return near;
        }
    const Raster* made = Make(c, pixels, outline, key);
    if (made) {
        seen->madeKey = key;
        seen->madePixels = pixels;
    }
    return made;
}

const Raster* TextRasters::Make(const DrawCommand& c, int pixels, int outline, const std::string& key) {
    TTF_Font* font = FontOf(pixels, 0);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, WrappedAlign(c.align));
    // Wrap length 0 breaks lines only at newlines: the layout of a text is the caller's.
    SurfacePtr fill(TTF_RenderUTF8_Blended_Wrapped(font, c.text.c_str(), Opaque(c.color), 0));
    if (!fill) return nullptr;
    SurfacePtr result = std::move(fill);
    if (TTF_Font* fat = outline > 0 ? FontOf(pixels, outline) : nullptr) {
        // The outline is the same text rendered fatter, with the fill laid over its middle.
        SDL_Color edge = Opaque(c.outline);
        edge.a = Byte(c.outline.a);
        TTF_SetFontWrappedAlign(fat, WrappedAlign(c.align));
        SurfacePtr under(TTF_RenderUTF8_Blended_Wrapped(fat, c.text.c_str(), edge, 0));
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
