#include "platform/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/sprite.h"

namespace tessera {

namespace {

/// A part of the picture as fractions of its width and height, y up.
struct Part {
    Vec2 low, high;
};

// The radial sweep's quarters in the order it reaches them. Each fills as a strip that starts at the
// centre line the sweep enters by and grows along one axis, away from the centre or towards it.
struct Quarter {
    Part full;
    bool alongX;
    bool fromLowEdge;  ///< the strip's low edge stays put and its high edge moves
    Part Strip(float t) const {
        Part part = full;
        float& low = alongX ? part.low.x : part.low.y;
        float& high = alongX ? part.high.x : part.high.y;
        if (fromLowEdge)
            high = low + 0.5f * t;
        else
            low = high - 0.5f * t;
        return part;
    }
};
constexpr std::array<Quarter, 4> kQuarters = {{
    {{{0.5f, 0.5f}, {1, 1}}, true, true},    // top right: rightwards from twelve o'clock
    {{{0.5f, 0}, {1, 0.5f}}, false, false},  // bottom right: downwards from three
    {{{0, 0}, {0.5f, 0.5f}}, true, false},   // bottom left: leftwards from six
    {{{0, 0.5f}, {0.5f, 1}}, false, true},   // top left: upwards from nine
}};

std::vector<Part> FilledParts(Image::FillMethod method, float fill) {
    switch (method) {
        case Image::FillMethod::Horizontal:
            return {{{0, 0}, {fill, 1}}};
        case Image::FillMethod::Vertical:
            return {{{0, 0}, {1, fill}}};
        case Image::FillMethod::Radial360: {
            std::vector<Part> parts;
            float quarters = fill * 4;
            for (size_t i = 0; i < kQuarters.size() && quarters > 0; ++i, quarters -= 1)
                parts.push_back(quarters >= 1 ? kQuarters[i].full : kQuarters[i].Strip(quarters));
            return parts;
        }
    }
    return {};
}

WidgetRect FitAspect(const WidgetRect& box, Vec2 spriteSize) {
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || box.size.x <= 0 || box.size.y <= 0) return box;
    float scale = std::min(box.size.x / spriteSize.x, box.size.y / spriteSize.y);
    Vec2 size = spriteSize * scale;
    return {box.center() - size * 0.5f, size};
}

}  // namespace

void Image::SetSprite(std::string_view name) {
    sprite = Engine::Get().sprites().Get(name);
}

void Image::SetNativeSize() {
    if (sprite) RectTransform::Of(gameObject()).size = sprite->pixelSize;
}

void Image::DrawWidget(const WidgetPlacement& at, const DrawCommand& base, DrawList& out) const {
    float fill = Clamp01(fillAmount);
    Color tint = Tinted(color, base.color);
    if (fill <= 0 || tint.a <= 0) return;
    WidgetRect box = preserveAspect && sprite ? FitAspect(at.rect, sprite->pixelSize) : at.rect;
    for (const Part& part : FilledParts(fillMethod, fill)) {
        Vec2 low{box.min.x + box.size.x * part.low.x, box.min.y + box.size.y * part.low.y};
        Vec2 size{box.size.x * (part.high.x - part.low.x), box.size.y * (part.high.y - part.low.y)};
        DrawCommand c = CommandFor(at.frame, {low, size}, base);
        c.color = tint;
        if (sprite) {
            c.kind = DrawCommand::Kind::Sprite;
            c.sprite = sprite;
            // v counts from the top of the picture, as its rows do.
            c.u0 = part.low.x;
            c.u1 = part.high.x;
            c.v0 = 1 - part.high.y;
            c.v1 = 1 - part.low.y;
        } else {
            c.kind = DrawCommand::Kind::Rect;
        }
        out.Add(std::move(c));
    }
}

}  // namespace tessera
