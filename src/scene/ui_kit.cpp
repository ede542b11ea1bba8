#include "scene/ui_kit.h"

#include "platform/button.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "platform/widget.h"
#include "ui/animation_manager.h"

namespace tessera::ui_kit {

namespace {

// Words this big and over take the thick outline, the one that lets gold read on a light ground.
constexpr float kOutlinedGoldSize = 40;

/// Whether words under `parent` lie on the cream of a window's panel, not on a picture or button
/// drawn over it. A window that moves as one (the continue offer) holds its words beside its panel,
/// over it.
bool OnPanel(const GameObject& parent) {
    for (const GameObject* o = &parent; o; o = o->parent()) {
        if (o->GetComponent<Button>()) return false;
        if (const auto* image = o->GetComponent<Image>(); image && image->color.a > 0)
            return image->sprite && image->sprite->name == "window_frame";
        if (o->GetComponent<AnimationManager>()) return true;
    }
    return false;
}

}  // namespace

GameObject& Group(GameObject& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size) {
    GameObject* o = GameObject::Create(std::move(name), &parent);
    auto& layout = RectTransform::Of(*o);
    layout.SetAnchor(anchor);
    layout.size = size;
    o->transform().localPosition = {offset.x, offset.y, 0};
    return *o;
}

GameObject& Picture(GameObject& parent, std::string name, std::string_view sprite, Vec2 anchor, Vec2 offset,
                    Vec2 size, Color tint) {
    GameObject& o = Group(parent, std::move(name), anchor, offset, size);
    auto& image = o.AddComponent<Image>();
    if (!sprite.empty()) image.SetSprite(sprite);
    // Without a sprite there are no proportions to keep, so a plain rectangle takes its whole
    // `size`.
    image.preserveAspect = !sprite.empty();
    image.color = tint;
    return o;
}

GameObject& Label(GameObject& parent, std::string name, std::string words, float fontSize, Vec2 anchor, Vec2 offset,
                  Vec2 size, Color color, Color outline) {
    GameObject& o = Group(parent, std::move(name), anchor, offset, size);
    auto& text = o.AddComponent<Text>();
    text.text = std::move(words);
    text.fontSize = fontSize;
    text.color = color;
    text.outlineColor = outline;
    text.outlineWidth = fontSize >= kOutlinedGoldSize ? 4 : 2;
    if (color == kGold) text.face = kDisplayFace;
    // Only a heading's thick outline carries gold on the cream panel: smaller gold words (a best
    // score, how far the player got) are drawn in plum there, still in the display face.
    const bool goldTooSmall = color == kGold && fontSize < kOutlinedGoldSize;
    if ((color == Color::White() || goldTooSmall) && OnPanel(parent)) {
        text.color = color == kGold ? kPlum : kPanelText;
        text.outlineWidth = 0;
    }
    return o;
}

GameObject& Display(GameObject& label) {
    label.GetComponent<Text>()->face = kDisplayFace;
    return label;
}

GameObject& PushButton(GameObject& parent, std::string name, std::string_view sprite, std::string caption,
                       Vec2 anchor, Vec2 offset, Vec2 size, std::function<void()> onClick) {
    GameObject& o = Picture(parent, std::move(name), sprite, anchor, offset, size);
    o.GetComponent<Image>()->preserveAspect = false;
    o.AddComponent<Button>().onClick.push_back(std::move(onClick));
    if (!caption.empty())
        Display(Label(o, "Text", std::move(caption), size.y * 0.5f, {0.5f, 0.5f}, {0, 2}, size, Color::White(), kInk));
    return o;
}

GameObject& CloseButton(GameObject& panel, std::function<void()> onClick) {
    constexpr float kSize = 84, kFromCorner = 48;  // to its middle, clear of the frame's rounded corner
    return PushButton(panel, "Close", "button_close", "", {1, 1}, {-kFromCorner, -kFromCorner}, {kSize, kSize},
                      std::move(onClick));
}

}  // namespace tessera::ui_kit
