#pragma once
// A canvas holds widgets. A screen overlay covers the whole screen: it is laid out in reference pixels
// (720 x 1280 by default) scaled to the screen's height, so a 9:16 phone and a taller one both show the
// full height and the taller one a little less width. A world-space canvas sits in the scene instead
// (score pop-ups) and its widgets are seen through the main camera.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/behaviour.h"
#include "platform/widget.h"

namespace tessera {

/// The root of a tree of widgets: where they are laid out, how they scale, what order they draw in.
class Canvas : public Behaviour {
public:
    /// Drawn over the whole screen (windows, the HUD), or placed in the world (score pop-ups).
    enum class RenderMode { ScreenOverlay, WorldSpace };

    /// How a screen overlay meets a screen of another shape: `MatchHeight` shows the full reference
    /// height (a narrower screen cuts the sides); `Expand` shows the whole reference rect, growing
    /// the canvas along the screen's longer side, so nothing laid out for the reference is cut.
    enum class ScaleMode { MatchHeight, Expand };

    /// A screen overlay or a canvas placed in the world.
    RenderMode renderMode = RenderMode::ScreenOverlay;
    /// How a screen overlay fits a screen of another shape.
    ScaleMode scaleMode = ScaleMode::MatchHeight;
    /// The screen size the layout is made for, reference pixels.
    Vec2 referenceResolution{720, 1280};
    /// Higher draws on top and takes the pointer first. World-space canvases sort among sprites by
    /// `sortingLayer`, then this, then depth.
    int sortingOrder = 0;
    /// The sorting layer a world-space canvas draws in among sprites; a screen overlay ignores it.
    int sortingLayer = 0;
    /// Off: the canvas is still drawn, but its widgets take no presses and hide nothing from them.
    bool raycastEnabled = true;

    /// Takes the next creation serial, which breaks ties of sortingOrder.
    Canvas();

    /// Screen pixels per reference pixel of a screen overlay.
    float scaleFactor() const;
    /// The canvas's own rect and frame. A screen overlay's rect is the screen in reference pixels. A
    /// world-space canvas is placed by its object's transform, one reference pixel being one unit of
    /// its local frame (give the object a scale of 1 / kPixelsPerUnit so that a reference pixel is a
    /// sprite pixel); its rect is its RectTransform's size, or empty. None when a world-space canvas
    /// has no camera to be seen through.
    std::optional<WidgetPlacement> RootPlacement() const;

    /// The topmost raycast target of this canvas at a screen point, ignoring `raycastEnabled`.
    const Widget* Raycast(Vec2 screen) const;
    /// Draws the widgets below the canvas, parents before children and siblings in order, so later
    /// ones lie on top. A canvas further down the hierarchy draws its own part.
    void EngineDraw(DrawList& out) const override;
    /// Draws `object`, which lies under this canvas, and the widgets under it as they would be
    /// drawn were it and the objects above it shown: a window still closed, drawn as it will open.
    void DrawAsShown(const GameObject& object, DrawList& out) const;

    /// Canvases that take presses now, topmost first: screen overlays, then world-space canvases.
    static std::vector<const Canvas*> RaycastOrder();

    void OnEnable() override;
    void OnDisable() override;

private:
    /// Draws `object` and the widgets under it, `object` placed at `placed`.
    void DrawFrom(const GameObject& object, const WidgetPlacement& placed, DrawList& out) const;

    uint64_t serial_;  ///< creation order: among equal sorting orders the later canvas is on top
};

/// The canvas `object` lies on: its own, or the nearest one among its parents; null for none.
const Canvas* EnclosingCanvas(const GameObject& object);

}  // namespace tessera
