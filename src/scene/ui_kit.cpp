/*
 * Builds overlay widgets in layers: Group creates and places the object, Picture and Label each
 * add one component to a Group, and PushButton adds a click handler and an optional caption to a
 * Picture. Each function returns the new object, already a child of `parent`, so a caller can go
 * on to adjust it.
 */
#include "scene/ui_kit.h"

#include "platform/button.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/text.h"
#include "platform/widget.h"

namespace tessera::ui_kit {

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
    // Larger text gets the thicker outline. A button 100 high has a caption of size 45 and outline
    // 4; one 80 high has size 36 and outline 2.
    text.outlineWidth = fontSize >= 40 ? 4 : 2;
    return o;
}

GameObject& PushButton(GameObject& parent, std::string name, std::string_view sprite, std::string caption,
                       Vec2 anchor, Vec2 offset, Vec2 size, std::function<void()> onClick) {
    GameObject& o = Picture(parent, std::move(name), sprite, anchor, offset, size);
    // Picture has just asked for the sprite's proportions; a button fills `size` even if that
    // stretches its art.
    o.GetComponent<Image>()->preserveAspect = false;
    o.AddComponent<Button>().onClick.push_back(std::move(onClick));
    if (!caption.empty())
        Label(o, "Text", std::move(caption), size.y * 0.45f, {0.5f, 0.5f}, {0, 2}, size, Color::White(), kInk);
    return o;
}

}  // namespace tessera::ui_kit
