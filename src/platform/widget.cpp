/*
 * Works out where widgets land on the screen by chaining affine frames from a canvas downwards.
 * PlacementOf climbs the parents to the nearest canvas, then applies PlaceChild once per level on
 * the way back, and ScreenPointOf maps a point through the result. CommandFor turns a frame into
 * the centre, size and angle of a draw command.
 */
#include "platform/widget.h"

#include <cmath>

#include "platform/canvas.h"
#include "platform/game_object.h"

namespace tessera {

bool WidgetFrame::Invert(Vec2 screen, Vec2& local) const {
    // The determinant is the signed area spanned by the axes, and dividing by it undoes them: axes
    // (2,0) and (0,2) with origin (10,10) take screen (14,12) to local (2,1). On false `local` is
    // left untouched.
    float det = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    if (std::abs(det) < 1e-12f) return false;
    Vec2 d = screen - origin;
    local = {(d.x * yAxis.y - d.y * yAxis.x) / det, (xAxis.x * d.y - xAxis.y * d.x) / det};
    return true;
}

WidgetFrame WidgetFrame::Child(Vec2 at, float degrees, Vec2 scale) const {
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {Apply(at), xAxis * (c * scale.x) + yAxis * (s * scale.x),
            xAxis * (-s * scale.y) + yAxis * (c * scale.y)};
}

void RectTransform::FillParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    size = {0, 0};
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (RectTransform* existing = object.GetComponent<RectTransform>()) return *existing;
    // A new layout changes the object's place: without one PlaceChild fills the parent, with the
    // defaults it is 100 by 100 at the centre.
    return object.AddComponent<RectTransform>();
}

DrawCommand Widget::CommandFor(const WidgetFrame& at, const WidgetRect& part, const DrawCommand& base) {
    DrawCommand c = base;
    c.center = at.Apply(part.center());
    c.size = {at.xAxis.magnitude() * part.size.x, at.yAxis.magnitude() * part.size.y};
    // The lengths above have lost any sign and the angle comes from the x axis alone, so a mirror
    // is recovered separately: axes (-1,0) and (0,1) become 180 degrees plus a flip.
    c.rotation = std::atan2(at.xAxis.y, at.xAxis.x) / kDegToRad;
    // A mirrored frame (one negative scale) keeps x as drawn and flips the picture vertically.
    c.flipY = at.xAxis.x * at.yAxis.y - at.xAxis.y * at.yAxis.x < 0;
    return c;
}

WidgetPlacement PlaceChild(const WidgetPlacement& parent, const GameObject& child) {
    const RectTransform* layout = child.GetComponent<RectTransform>();
    Vec2 anchorMin = layout ? layout->anchorMin : Vec2{0, 0};
    Vec2 anchorMax = layout ? layout->anchorMax : Vec2{1, 1};
    Vec2 pivot = layout ? layout->pivot : Vec2{0.5f, 0.5f};
    Vec2 extra = layout ? layout->size : Vec2{0, 0};

    Vec2 low = parent.rect.min + Times(parent.rect.size, anchorMin);
    Vec2 span = Times(parent.rect.size, anchorMax - anchorMin);
    // With anchors at the corners of a 400 by 200 parent, an extra of (-20,-20) gives 380 by 180;
    // a centred pivot and no local offset then leave 10 pixels free on every side.
    Vec2 size = span + extra;
    const Transform& t = child.transform();
    Vec2 pivotAt = low + Times(span, pivot) + t.localPosition.xy();
    return {parent.frame.Child(pivotAt, t.localRotation, t.localScale.xy()), {-Times(pivot, size), size},
            Times(parent.settle, t.settleScale)};
}

std::optional<WidgetPlacement> PlacementOf(const GameObject& object) {
    // Tested before the parent, so a canvas nested in another starts from its own root.
    if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->RootPlacement();
    if (!object.parent()) return std::nullopt;
    std::optional<WidgetPlacement> parent = PlacementOf(*object.parent());
    if (!parent) return std::nullopt;
    return PlaceChild(*parent, object);
}

std::optional<Vec2> ScreenPointOf(const GameObject& object, Vec2 where) {
    std::optional<WidgetPlacement> at = PlacementOf(object);
    if (!at) return std::nullopt;
    return at->frame.Apply(at->rect.min + Times(at->rect.size, where));
}

}  // namespace tessera
