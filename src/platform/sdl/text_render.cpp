#include "platform/sdl/text_render.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace tessera {

namespace {

constexpr int kMaxFontPixels = 1024;

// The font library lets any thread render with a font of its own, but opening and closing fonts
// (and making their outline strokers) must take turns.
std::mutex& FontLibraryTurn() {
    static std::mutex turn;
    return turn;
}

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

std::string FontKey(FontFace face, int pixels, int outline) {
    return std::to_string(int(face)) + "/" + std::to_string(pixels) + "/" + std::to_string(outline);
}

}  // namespace

TextLook TextLook::Of(const DrawCommand& c) {
    TextLook look;
    const int pixels = std::min(int(std::lround(c.fontSize)), kMaxFontPixels);
    if (c.text.empty() || pixels < 1) return look;
    look.text = c.text;
    look.face = c.face;
    look.pixels = pixels;
    look.outline = c.outline.a > 0 ? int(std::lround(c.outlineWidth)) : 0;
    look.align = c.align;
    look.fill = Opaque(c.color);
    if (look.outline > 0) look.edge = {Byte(c.outline.r), Byte(c.outline.g), Byte(c.outline.b), Byte(c.outline.a)};
    return look;
}

std::string TextLook::Key(bool anySize) const {
    std::string key = text;
    key += '\0';
    const int size = anySize ? -1 : pixels, width = anySize && outline > 0 ? -1 : outline;
    for (int v : {size, width, int(align), int(face), int(fill.r), int(fill.g), int(fill.b)}) key += std::to_string(v) + ",";
    if (outline > 0)
        for (int v : {int(edge.r), int(edge.g), int(edge.b), int(edge.a)}) key += std::to_string(v) + ",";
    return key;
}

FontSet::Font& FontSet::Font::operator=(Font&& other) noexcept {
    if (this != &other) {
        Font closing(std::exchange(font, std::exchange(other.font, nullptr)));
    }
    return *this;
}

FontSet::Font::~Font() {
    if (!font) return;
    std::lock_guard turn(FontLibraryTurn());
    TTF_CloseFont(font);
}

FontSet::FontSet(const FontFaces& faces, size_t kept) : faces_(faces), fonts_(kept) {}

FontSet::~FontSet() { fonts_.Clear(); }

bool FontSet::Has(FontFace face, int pixels, int outline) const { return fonts_.Contains(FontKey(face, pixels, outline)); }

TTF_Font* FontSet::Of(FontFace face, int pixels, int outline) {
    // A font keeps the glyphs it rendered, and changing its outline throws them away: the fill and
    // the outline of a text each have a font of their own, so both stay warm.
    const std::string key = FontKey(face, pixels, outline);
    if (Font* font = fonts_.Find(key)) return font->font;
    TTF_Font* opened = nullptr;
    {
        std::lock_guard turn(FontLibraryTurn());
        const std::vector<unsigned char>& bytes = faces_.Of(face);
        opened = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, pixels);
        if (opened) TTF_SetFontOutline(opened, outline);
    }
    if (!opened) return nullptr;
    return fonts_.Insert(key, Font(opened)).font;
}

SurfacePtr RenderText(FontSet& fonts, const TextLook& look) {
    TTF_Font* font = fonts.Of(look.face, look.pixels, 0);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, WrappedAlign(look.align));
    // Wrap length 0 breaks lines only at newlines: the layout of a text is the caller's.
    SurfacePtr result(TTF_RenderUTF8_Blended_Wrapped(font, look.text.c_str(), look.fill, 0));
    if (!result || look.outline <= 0) return result;
    TTF_Font* fat = fonts.Of(look.face, look.pixels, look.outline);
    if (!fat) return result;
    // The outline is the same text rendered fatter, with the fill laid over its middle.
    TTF_SetFontWrappedAlign(fat, WrappedAlign(look.align));
    SurfacePtr under(TTF_RenderUTF8_Blended_Wrapped(fat, look.text.c_str(), look.edge, 0));
    if (!under) return result;
    SDL_SetSurfaceBlendMode(result.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect at{look.outline, look.outline, result->w, result->h};
    SDL_BlitSurface(result.get(), nullptr, under.get(), &at);
    return under;
}

}  // namespace tessera
