#pragma once
// Rendering one text in one of the game's faces into a picture, on whichever thread asks: each thread
// keeps a FontSet of its own, and fonts open and close one at a time across threads, as the font
// library requires.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/lru_cache.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/draw_list.h"

namespace tessera {

/// Everything that changes the pixels of a text's picture; the fill's alpha is left out on
/// purpose (a fading text keeps its picture).
struct TextLook {
    /// The words, as the picture shows them.
    std::string text;
    /// Which of the game's faces draws the letters.
    FontFace face = FontFace::Body;
    int pixels = 0;   ///< font size, at most a screen's worth
    int outline = 0;  ///< outline width in pixels, 0 for none
    /// How lines sit against each other within the picture.
    TextAlign align = TextAlign::Center;
    /// The colour of the letters (alpha left out) and of their outline.
    SDL_Color fill{}, edge{};

    /// The look of a Text command; `pixels` 0 when there is nothing to draw.
    static TextLook Of(const DrawCommand& text);
    /// A key naming the picture; with `anySize`, the text at every size.
    std::string Key(bool anySize = false) const;
};

/// The bytes of the game's font files, one a face.
struct FontFaces {
    /// The face for sentences and the rounded one for titles, numbers and buttons.
    std::vector<unsigned char> body, display;
    /// The bytes of `face`.
    const std::vector<unsigned char>& Of(FontFace face) const { return face == FontFace::Display ? display : body; }
};

/// Fonts at the faces, sizes and outlines a thread renders at, opened from the font files' bytes.
class FontSet {
public:
    /// `faces` must outlive the set: fonts read from them for as long as they are open.
    FontSet(const FontFaces& faces, size_t kept);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    /// The font of `face` at `pixels` with an outline of `outline` pixels; nullptr if it cannot be
    /// opened.
    TTF_Font* Of(FontFace face, int pixels, int outline);
    /// Whether that font is open, so rendering with it is quick: its glyphs are rendered once and
    /// kept.
    bool Has(FontFace face, int pixels, int outline) const;

private:
    struct Font {
        TTF_Font* font = nullptr;
        Font() = default;
        explicit Font(TTF_Font* f) : font(f) {}
        Font(Font&& other) noexcept : font(std::exchange(other.font, nullptr)) {}
        Font& operator=(Font&& other) noexcept;
        ~Font();
    };
    const FontFaces& faces_;
    LruCache<Font> fonts_;
};

/// The text rendered with `fonts`, its outline (if any) under it; null when it cannot be.
SurfacePtr RenderText(FontSet& fonts, const TextLook& look);

}  // namespace tessera
