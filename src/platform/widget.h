#pragma once
// Layout of widgets on a canvas. A widget object's rectangle is placed inside its parent's by anchors
// and a pivot, and its local position is the pivot's offset from the anchor point in reference pixels;
// its local rotation and scale turn and shrink it (and its children) about the pivot.
#include <optional>

#include "platform/behaviour.h"
#include "platform/draw_list.h"
#include "platform/graphic.h"
#include "platform/math.h"

namespace tessera {

class GameObject;

/// Where a widget's local reference pixels land on the screen: an affine frame in screen pixels
/// whose origin is the widget's pivot.
struct WidgetFrame {
    /// The pivot, screen pixels.
    Vec2 origin;
    Vec2 xAxis{1, 0};  ///< screen pixels per local pixel along local x
    /// Screen pixels per local pixel along local y.
    Vec2 yAxis{0, 1};

    /// A local point in screen pixels.
    Vec2 Apply(Vec2 local) const { return origin + xAxis * local.x + yAxis * local.y; }
    /// Screen pixels back to local ones; false when the frame is squashed flat (a scale of 0).
    bool Invert(Vec2 screen, Vec2& local) const;
    /// The frame of a child whose pivot sits at `at`, turned by `degrees` and scaled by `scale`.
    WidgetFrame Child(Vec2 at, float degrees, Vec2 scale) const;
    /// Scales about the origin (a pressed button shrinks about its pivot).
    WidgetFrame Scaled(float factor) const { return {origin, xAxis * factor, yAxis * factor}; }
};

/// A rectangle in a widget's own frame: lower-left corner and size, reference pixels.
struct WidgetRect {
    /// The lower-left corner.
    Vec2 min;
    /// Width and height; a rect of no size contains only its corner.
    Vec2 size;
    /// The middle of the rect.
    Vec2 center() const { return min + size * 0.5f; }
    /// `p` lies inside the rect or on its edge: what a press on a widget tests.
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

/// A widget as laid out this frame.
struct WidgetPlacement {
    /// The frame the widget's local pixels map through.
    WidgetFrame frame;
    /// The widget's rect in that frame.
    WidgetRect rect;
    Vec2 settle{1, 1};  ///< the settle factors of the objects down to this one (see Transform)
};

/// The layout of a widget object. An object under a canvas without one fills its parent's rect,
/// shifted by its local position, which suits plain groups such as windows.
class RectTransform : public Behaviour {
public:
    /// Where the rect hangs in the parent's rect, 0..1 on each axis. When min and max differ the rect
    /// stretches between them.
    Vec2 anchorMin{0.5f, 0.5f};
    /// Where the rect's upper right hangs; equal to anchorMin for a rect of fixed size.
    Vec2 anchorMax{0.5f, 0.5f};
    /// The point of the rect that sits at the anchor and that rotation and scale turn about, 0..1.
    Vec2 pivot{0.5f, 0.5f};
    /// Reference pixels; with stretched anchors, what is added to the span between them (0 fits it).
    Vec2 size{100, 100};

    /// Hangs the rect at one point of the parent's rect, at its own size.
    void SetAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }
    /// Anchors at the corners with no extra size: the rect covers its parent exactly.
    void FillParent();

    /// The existing layout of the object, or a new one with the defaults above.
    static RectTransform& Of(GameObject& object);
};

/// A Graphic drawn by its canvas: images and texts. Widgets are drawn in hierarchy order by the canvas
/// they belong to (the nearest one above them), never on their own.
class Widget : public Graphic {
public:
    /// Whether the widget takes pointer presses (and so hides what lies below it from them).
    bool raycastTarget = true;

    /// Adds the widget's commands to `out`. `base` carries the canvas's sorting fields and, in its
    /// colour, the tint of the look it is drawn with (a pressed or disabled button).
    virtual void DrawWidget(const WidgetPlacement& at, const DrawCommand& base, DrawList& out) const = 0;
    const Widget* AsWidget() const final { return this; }

protected:
    /// A command for the part `part` of the rect (reference pixels) in the frame `at`.
    static DrawCommand CommandFor(const WidgetFrame& at, const WidgetRect& part, const DrawCommand& base);
};

/// Channel by channel product: how looks tint a widget's own colour.
constexpr Color Tinted(Color c, Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

/// Where `object` lies on the screen this frame; none when no canvas holds it, or its world canvas has
/// no camera to be seen through.
std::optional<WidgetPlacement> PlacementOf(const GameObject& object);
/// The screen point at `where` (0..1 across the widget's rect; the centre by default): where a test or
/// a scripted click presses the widget.
std::optional<Vec2> ScreenPointOf(const GameObject& object, Vec2 where = {0.5f, 0.5f});
/// The rect of `child` laid out inside its parent's placement.
WidgetPlacement PlaceChild(const WidgetPlacement& parent, const GameObject& child);

}  // namespace tessera
