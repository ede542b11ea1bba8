#include "platform/canvas.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "platform/button.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace tessera {

namespace {

uint64_t g_nextSerial = 0;

// Enabled canvases on active objects, of every scene; a press asks for them, so they are listed as
// they come and go rather than found among every object.
std::vector<const Canvas*>& EnabledCanvases() {
    static std::vector<const Canvas*> canvases;
    return canvases;
}

// Visits every enabled widget below `object` in drawing order with its placement and tint. Button
// looks (pressed, disabled) tint and shrink what is drawn; presses are tested against the layout as
// it is, so a button shrinking under the finger does not lose the press at its edge.
template <class Visit>
void WalkWidgets(const GameObject& object, const WidgetPlacement& at, Color tint, bool withLooks,
                 Visit& visit) {
    WidgetPlacement here = at;
    if (withLooks)
        if (const Button* button = object.GetComponent<Button>(); button && button->enabled()) {
            tint = Tinted(tint, button->lookTint());
            here.frame = here.frame.Scaled(button->lookScale());
        }
    for (const auto& component : object.components())
        if (const Widget* widget = component->AsWidget(); widget && widget->enabled())
            visit(*widget, here, tint);
    for (const GameObject* child : object.children()) {
        if (!child->activeSelf() || child->destroyed() || child->GetComponent<Canvas>()) continue;
        WalkWidgets(*child, PlaceChild(here, *child), tint, withLooks, visit);
    }
}

}  // namespace

Canvas::Canvas() : serial_(g_nextSerial++) {}

float Canvas::scaleFactor() const {
    const float byHeight = float(Engine::Get().screenHeight()) / std::max(referenceResolution.y, 1.0f);
    if (scaleMode == ScaleMode::MatchHeight) return byHeight;
    // The smaller ratio keeps the whole reference area on screen: 1920x1080 shown on 960x1080
    // gives 1 by height and 0.5 by width, so 0.5.
    return std::min(byHeight, float(Engine::Get().screenWidth()) / std::max(referenceResolution.x, 1.0f));
}

std::optional<WidgetPlacement> Canvas::RootPlacement() const {
    Engine& engine = Engine::Get();
    if (renderMode == RenderMode::ScreenOverlay) {
        float scale = scaleFactor();
        Vec2 screen{float(engine.screenWidth()), float(engine.screenHeight())};
        // The size in canvas units, with the origin at the screen centre. At scale 0.5 a 960x1080
        // screen is 1920x2160 units, and x runs from -960 to 960.
        Vec2 size = screen / scale;
        return WidgetPlacement{{screen * 0.5f, {scale, 0}, {0, scale}}, {size * -0.5f, size}};
    }
    const Camera* camera = engine.mainCamera();
    // With no main camera a world canvas has no placement, so it neither draws nor takes hits.
    // Overlays returned above and need no camera.
    if (!camera) return std::nullopt;
    const Transform& t = transform();
    WidgetFrame world{camera->WorldToScreenPoint(t.position()).xy(),
                      {camera->PixelsPerUnit(), 0},
                      {0, camera->PixelsPerUnit()}};
    WidgetFrame frame = world.Child({0, 0}, t.rotation(), t.lossyScale().xy());
    WidgetRect rect;
    // The rect is shifted so that the pivot lies on the object's position: a width of 4 with pivot
    // 0.5 starts at -2. Without a RectTransform the default rect stays.
    if (const RectTransform* layout = gameObject().GetComponent<RectTransform>())
        rect = {{-layout->pivot.x * layout->size.x, -layout->pivot.y * layout->size.y}, layout->size};
    return WidgetPlacement{frame, rect};
}

const Widget* Canvas::Raycast(Vec2 screen) const {
    std::optional<WidgetPlacement> root = RootPlacement();
    if (!root) return nullptr;
    const Widget* top = nullptr;
    auto hit = [&](const Widget& widget, const WidgetPlacement& at, Color) {
        Vec2 local;
        // Each later hit replaces the earlier one, which leaves the topmost widget. A frame that
        // cannot be inverted is never hit.
        if (widget.raycastTarget && at.frame.Invert(screen, local) && at.rect.Contains(local)) top = &widget;
    };
    WalkWidgets(gameObject(), *root, Color::White(), false, hit);
    return top;
}

void Canvas::EngineDraw(DrawList& out) const {
    if (std::optional<WidgetPlacement> root = RootPlacement()) DrawFrom(gameObject(), *root, out);
}

void Canvas::DrawAsShown(const GameObject& object, DrawList& out) const {
    std::optional<WidgetPlacement> at = RootPlacement();
    if (!at) return;
    std::vector<const GameObject*> above;
    for (const GameObject* o = &object; o && o != &gameObject(); o = o->parent()) above.push_back(o);
    for (auto o = above.rbegin(); o != above.rend(); ++o) at = PlaceChild(*at, **o);
    DrawFrom(object, *at, out);
}

void Canvas::DrawFrom(const GameObject& object, const WidgetPlacement& placed, DrawList& out) const {
    DrawCommand base;
    if (renderMode == RenderMode::ScreenOverlay) {
        base.space = 1;
        base.layer = sortingOrder;
    } else {
        base.layer = sortingLayer;
        base.order = sortingOrder;
        base.depth = transform().position().z;
    }
    auto draw = [&](const Widget& widget, const WidgetPlacement& at, Color tint) {
        base.color = tint;
        base.settle = at.settle;
        widget.DrawWidget(at, base, out);
    };
    WalkWidgets(object, placed, Color::White(), true, draw);
}

void Canvas::OnEnable() { EnabledCanvases().push_back(this); }

void Canvas::OnDisable() { std::erase(EnabledCanvases(), this); }

std::vector<const Canvas*> Canvas::RaycastOrder() {
    std::vector<const Canvas*> canvases;
    const Scene* scene = &Engine::Get().scene();
    for (const Canvas* canvas : EnabledCanvases())
        if (&canvas->gameObject().scene() == scene && !canvas->gameObject().destroyed() && canvas->raycastEnabled)
            canvases.push_back(canvas);
    // The order below is total (serials differ), so the order canvases were listed in does not count.
    auto key = [](const Canvas* c) {
        bool world = c->renderMode == RenderMode::WorldSpace;
        // Nearer world canvases (smaller z) come first, as they are drawn last.
        float nearness = world ? -c->transform().position().z : 0.0f;
        return std::tuple(!world, world ? c->sortingLayer : 0, c->sortingOrder, nearness, c->serial_);
    };
    std::sort(canvases.begin(), canvases.end(),
              [&](const Canvas* a, const Canvas* b) { return key(a) > key(b); });
    return canvases;
}

const Canvas* EnclosingCanvas(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (const Canvas* canvas = o->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

}  // namespace tessera
