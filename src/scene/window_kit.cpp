/*
 * Assembles a pop-up's object tree and gives access to its parts. Window makes the tree, closed;
 * Manager and Panel then look up the pieces it put there, so they need an object that Window
 * built. Live ties a label to a function that supplies its text.
 */
#include "scene/window_kit.h"

#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/widget.h"
#include "scene/clips.h"
#include "scene/ui_kit.h"
#include "ui/animation_manager.h"
#include "ui/flow_label.h"

namespace tessera::ui_kit {

GameObject& Window(GameObject& overlay, std::string name, Vec2 panelSize, bool backdrop) {
    constexpr Vec2 kCentre{0.5f, 0.5f};
    GameObject* window = GameObject::Create(std::move(name), &overlay);
    RectTransform::Of(*window).FillParent();
    window->SetActive(false);
    if (backdrop) {
        // The zero size is only a placeholder, as FillParent on the next line sets the real
        // extent.
        GameObject& dim = Picture(*window, "Backdrop", "", kCentre, {}, {}, Color{0, 0, 0, 0.45f});
        RectTransform::Of(dim).FillParent();
    }
    Picture(*window, "Image", "window_frame", kCentre, {0, 0}, panelSize).GetComponent<Image>()->preserveAspect = false;
    window->AddComponent<AnimationManager>();
    clips::AnimateWindow(*window);
    return *window;
}

AnimationManager& Manager(GameObject& window) { return *window.GetComponent<AnimationManager>(); }

// Found by name, so this must match the child name Window uses.
GameObject& Panel(GameObject& window) { return *window.FindChild("Image"); }

void Live(GameObject& label, std::function<std::string()> value) { label.AddComponent<FlowLabel>().value = std::move(value); }

}  // namespace tessera::ui_kit
