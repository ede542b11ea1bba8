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


class FrameRenderer {
public:
    /// `rasterWorkers` as for SpriteRasters: a live window rasterises sprites, and texts at new
    /// sizes, in the background.
    FrameRenderer(SDL_Renderer* renderer, FontFaces fonts, int rasterWorkers = 0);

    /// Clears the renderer's target to the frame's background and draws the commands in order.
    /// Where only some sprites and boxes changed since the last frame, and the renderer draws into
    /// textures, draws only what they reach into a canvas kept between frames and copies it to the
    /// target. Does not present.
    void Draw(const DrawList& frame);

    /// Whether drawing `frame` would put on the target what the last Draw put there: the same
    /// commands at the same target size, when the last Draw had every picture it needed at its own
    /// size. A screen where nothing moves need not be drawn again.
    bool WouldRepeat(const DrawList& frame) const;
    /// Forgets what the target shows, so the next frame is drawn whatever it holds: the window was
    /// covered, hidden or resized, or the renderer lost its textures.
    void ForgetShown() { shownFinal_ = false; canvasHolds_ = false; }

    /// Draws one of each kind of thing a frame draws, tiny, and presents a cleared screen: a
    /// graphics driver prepares its programs for a kind on the first draw of it, which would
    /// otherwise fall in the game's first frame.
    void WarmUp();

    SpriteRasters& sprites() { return sprites_; }
    TextRasters& texts() { return texts_; }

private:
    void DrawSprite(const DrawCommand& c);
    /// A sprite command that shows something on the screen (not off it, not empty or clear).
    bool ShownSprite(const DrawCommand& c) const;
    /// The raster `c` is drawn from, made or kept in use by asking.
    const Raster* RasterOf(const DrawCommand& c);
    void DrawText(const DrawCommand& c);
    void DrawRect(const DrawCommand& c);
    /// Makes the canvas at the target's size, unless it is; false where the renderer cannot draw
    /// into a texture, and frames go straight to the target.
    bool MakeCanvas();
    /// The part of the target that drawing `frame` over the last frame shown changes: the pixels
    /// the commands that differ reach, then and now. None when the whole frame must be drawn: the
    /// last was not final, the background or the number of commands changed, or a text changed.
    std::optional<SDL_Rect> ChangedSince(const DrawList& frame) const;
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
    bool shownFinal_ = false;  ///< it was drawn from the pictures it needed, and is still on the target
    /// Frames are drawn into this and copied to the target, so a frame where a little moved draws
    /// only that part again over the one before: a window's own back buffer is not kept between
    /// presents.
    TexturePtr canvas_;
    bool canvasHolds_ = false;  ///< the canvas holds the last frame drawn
};

}  // namespace tessera
