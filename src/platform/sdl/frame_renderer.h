#pragma once
// Draws a DrawList with an SDL_Renderer: the window's, or a software one for offscreen pictures.
// Draw commands are in pixels with the origin bottom-left and y up; SDL's is top-left, y down.
#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/draw_list.h"
#include "platform/sdl/sprite_rasters.h"
#include "platform/sdl/text_rasters.h"

namespace tessera {


/// Turns each frame's draw list into pixels on an SDL renderer, drawing again only what changed.
class FrameRenderer {
public:
    /// `rasterWorkers` as for SpriteRasters: a live window rasterises sprites, and texts at new
    /// sizes, in the background.
    FrameRenderer(SDL_Renderer* renderer, FontFaces fonts, int rasterWorkers = 0);

    /// Clears the renderer's target to the frame's background and draws the commands in order.
    /// Where only some sprites and boxes changed since the last frame, draws only what they reach
    /// again: on the target itself when it keeps its pixels across presents, else into a canvas
    /// kept between frames (where the renderer draws into textures) copied to the target. Does not
    /// present.
    void Draw(const DrawList& frame);

    /// Whether drawing `frame` would put on the target what the last Draw put there: the same
    /// commands at the same target size, when the last Draw had every picture it needed at its own
    /// size. A screen where nothing moves need not be drawn again.
    bool WouldRepeat(const DrawList& frame) const;
    /// Forgets what the target shows, so the next frame is drawn whatever it holds: the window was
    /// covered, hidden or resized, or the renderer lost its textures.
    void ForgetShown() { shownFinal_ = false; holdsShown_ = false; }

    /// Draws one of each kind of thing a frame draws, tiny, and presents a cleared screen: a
    /// graphics driver prepares its programs for a kind on the first draw of it, which would
    /// otherwise fall in the game's first frame. Also finds out whether the target keeps what was
    /// drawn on it across presents, so frames can be drawn on it in part without a canvas.
    void WarmUp();
    /// Whether frames drawn in part go straight onto the target (see WarmUp).
    bool drawsOnTargetInPart() const { return targetKeeps_; }

    /// The sprite pictures it draws from, for the back end's checks and memory figures.
    SpriteRasters& sprites() { return sprites_; }
    /// The text pictures it draws from, for the back end's checks and memory figures.
    TextRasters& texts() { return texts_; }

private:
    void DrawSprite(const DrawCommand& c);
    /// A sprite command that shows something on the screen (not off it, not empty or clear).
    bool ShownSprite(const DrawCommand& c) const;
    /// The raster `c` is drawn from, made or kept in use by asking.
    const Raster* RasterOf(const DrawCommand& c);
    /// A text as it is drawn: its raster, where it lands, the point it turns about (from the
    /// landing box's corner) and the whole pixels it may touch, in SDL's coordinates.
    struct PlacedText {
        const Raster* raster;
        SDL_FRect at;
        SDL_FPoint pivot;
        SDL_Rect reach;
    };
    /// Where `c` lands, asking for its raster (made or kept in use); none when nothing shows.
    std::optional<PlacedText> PlaceText(const DrawCommand& c);
    void DrawText(const DrawCommand& c, const PlacedText& placed);
    void DrawRect(const DrawCommand& c);
    /// Presents two shades and reads each back: whether the target still holds a frame once presented.
    bool TargetKeepsAcrossPresents();
    /// Makes the canvas at the target's size, unless it is; false where the renderer cannot draw
    /// into a texture, and frames go straight to the target.
    bool MakeCanvas();
    /// The parts of the target that drawing `frame` over the last frame shown changes: the pixels
    /// the commands that differ reach, then and now (a text's as placed), and those of the
    /// commands drawn from a picture not their own, joined into a few rectangles; none when
    /// nothing changed. Nothing when the whole frame must be drawn: the background or the number
    /// of commands changed.
    std::optional<std::vector<SDL_Rect>> ChangedSince(const DrawList& frame) const;
    /// Places every text of the frame (see PlaceText), for ChangedSince.
    void PlaceTexts(const std::vector<DrawCommand>& commands);
    /// Draws again, within each of `regions` (in SDL's coordinates), what the frame shows there.
    void DrawParts(const DrawList& frame, const std::vector<SDL_Rect>& regions);
    /// Fills and clears from now on paint the frame's background, opaque.
    void UseBackgroundColour(const DrawList& frame);
    /// Draws command `i` of the frame, noting where a text landed and whether its picture was final.
    void DrawCommandAt(const std::vector<DrawCommand>& commands, size_t i);
    /// Draws since the frame began that showed a picture not their own yet (see SpriteRasters).
    int NotFinal() const;
    /// The whole pixels a command may touch, in SDL's coordinates.
    SDL_Rect Reach(const DrawCommand& c) const;
    /// A command's box in SDL's coordinates.
    SDL_FRect BoxOf(const DrawCommand& c) const;

    SDL_Renderer* renderer_;
    SpriteRasters sprites_;
    TextRasters texts_;
    int width_ = 0;
    int height_ = 0;
    DrawList shown_;  ///< what the last Draw drew
    /// By command of shown_, and of the frame being drawn: where its texts landed, and whether it
    /// was drawn from a picture not its own.
    std::vector<SDL_Rect> shownTextReach_, textReach_;
    std::vector<bool> shownNotFinal_, notFinal_;
    bool shownFinal_ = false;  ///< it was drawn from the pictures it needed, and is still on the target
    /// The target keeps its pixels across presents: frames are drawn on it in part, no canvas.
    bool targetKeeps_ = false;
    /// Elsewhere frames are drawn into this and copied to the target, so a frame where a little
    /// moved draws only that part again over the one before: most windows' back buffers are not
    /// kept between presents.
    TexturePtr canvas_;
    bool holdsShown_ = false;  ///< the target or the canvas (where frames go) holds the last frame drawn
};

}  // namespace tessera
