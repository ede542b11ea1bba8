#pragma once
// What one frame shows, as back-end-neutral commands in screen pixels (origin bottom-left, y up).
// The scene fills it; a back end draws it in order (the headless one ignores it, `shot` saves it).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"

namespace tessera {

struct Sprite;

/// Which end of its box a line of text starts from.
enum class TextAlign { Left, Center, Right };

/// The game's two type faces: a plain one for sentences, and a rounded display one for titles,
/// numbers and button captions, which carry the game's look.
enum class FontFace { Body, Display };

/// One thing to draw: a sprite, a line of text or a filled rectangle, already placed on the screen.
struct DrawCommand {
    /// What the command draws; the fields marked for one kind are ignored by the others.
    enum class Kind { Sprite, Text, Rect };
    /// Which of the three it draws.
    Kind kind = Kind::Sprite;
    /// Sprite only: the picture, owned by the sprite library.
    const Sprite* sprite = nullptr;
    std::string text;         ///< Text only
    float fontSize = 0;       ///< Text only: pixel height of the font
    /// Text only: where the text sits within `size`.
    TextAlign align = TextAlign::Center;
    FontFace face = FontFace::Body;  ///< Text only
    float outlineWidth = 0;   ///< Text only: pixels
    /// Text only: the colour of the outline.
    Color outline = Color::Black();
    Vec2 center;              ///< screen pixels
    Vec2 size;                ///< screen pixels, before rotation
    float rotation = 0;       ///< degrees, counter-clockwise
    /// The sprite's tint, or the colour of the text or rectangle; alpha fades it.
    Color color = Color::White();
    /// Sprite only: mirrored along its own axes.
    bool flipX = false, flipY = false;
    /// How much bigger along its own x and y it will be drawn once the animations scaling it
    /// settle: pictures are made for that size.
    Vec2 settle{1, 1};
    /// The part of the sprite shown, as fractions of its width and height (image fill amounts).
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // Sorting: overlay widgets after world sprites; then layer, order, and depth (far first).
    int space = 0;  ///< 0 world, 1 screen overlay
    /// The sorting layer, as sprites and canvases give it; higher draws later.
    int layer = 0;
    /// The order within its layer; higher draws later.
    int order = 0;
    /// World sprites only: farther (higher z) draws first among equals.
    float depth = 0;
    uint64_t sequence = 0;  ///< keeps submission order among equals

    bool operator==(const DrawCommand&) const = default;
};

/// Pixels of the whole sprite a sprite command shows part of, at the size it settles at: what its
/// picture is made for, so a window popping in or a bar filling up is drawn from one picture.
inline Vec2 SettledWholeSize(const DrawCommand& c) {
    return Times(Vec2{c.size.x / (c.u1 - c.u0), c.size.y / (c.v1 - c.v0)}, c.settle);
}

/// One frame's commands in the order they came, sorted for drawing once the scene has filled it.
class DrawList {
public:
    /// Appends a command; equals keep the order they were added in.
    void Add(DrawCommand command) {
        command.sequence = next_++;
        commands_.push_back(std::move(command));
    }
    /// Empties the list for the next frame.
    void Clear() {
        commands_.clear();
        next_ = 0;
    }
    /// Puts the commands in drawing order.
    void Sort();
    /// In the order added until Sort, then in drawing order.
    const std::vector<DrawCommand>& commands() const { return commands_; }
    /// What the whole screen is filled with before the first command.
    Color background = Color::Black();

    /// The same background and the same commands in the same order: drawn, the same picture.
    bool operator==(const DrawList& other) const {
        return background == other.background && commands_ == other.commands_;
    }

private:
    std::vector<DrawCommand> commands_;
    uint64_t next_ = 0;
};

}  // namespace tessera
