#include "scene/window_kit.h"

#include <algorithm>
#include <vector>

#include "level/level_manager.h"
#include "platform/behaviour.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/widget.h"
#include "scene/clips.h"
#include "scene/level_layout.h"
#include "scene/ui_kit.h"
#include "ui/animation_manager.h"
#include "ui/flow_label.h"

namespace tessera::ui_kit {

namespace {

/// Keeps the backdrop over the whole screen while its window slides in and out as one.
struct StaysPut : Behaviour {
    void LateUpdate() override {
        const Vec3 moved = gameObject().parent()->transform().localPosition;
        transform().localPosition = {-moved.x, -moved.y, 0};
    }
};

/// Sets a window's panel (and whatever stands beside it) where the screen has room for it: over
/// the board while a level is up, so the HUD stays in view and its pause button clear, and under the
/// map's buttons on the map. Placed again when the screen or the game's screen changes.
struct PanelPlacement : Behaviour {
    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }

private:
    void Place() {
        const Canvas* canvas = EnclosingCanvas(gameObject());
        const auto root = canvas ? canvas->RootPlacement() : std::nullopt;
        GameObject* panel = gameObject().FindChild("Image");
        if (!root || !panel) return;
        const bool level = LevelManager::THIS && LevelManager::THIS->gameStatus() != GameState::Map;
        const Vec2 centre = level_layout::WindowCentre(root->rect.size, RectTransform::Of(*panel).size, level);
        if (rest_.empty()) {
            for (GameObject* part : gameObject().children())
                if (part->name != "Backdrop") rest_.push_back({part, part->transform().localPosition});
        }
        if (centre == placedAt_) return;
        placedAt_ = centre;
        for (const auto& [part, at] : rest_)
            if (GameObject* p = part.get()) p->transform().localPosition = at + Vec3{centre.x, centre.y, 0};
    }

    std::vector<std::pair<Ref<GameObject>, Vec3>> rest_;  ///< the parts as built, about the middle
    Vec2 placedAt_;
};

}  // namespace

GameObject& Window(GameObject& overlay, std::string name, Vec2 panelSize, bool backdrop) {
    constexpr Vec2 kCentre{0.5f, 0.5f};
    GameObject* window = GameObject::Create(std::move(name), &overlay);
    RectTransform::Of(*window).FillParent();
    window->SetActive(false);
    if (backdrop) Backdrop(*window);
    Picture(*window, "Image", "window_frame", kCentre, {0, 0}, panelSize).GetComponent<Image>()->preserveAspect = false;
    window->AddComponent<AnimationManager>();
    window->AddComponent<PanelPlacement>();
    clips::AnimateWindow(*window);
    return *window;
}

GameObject& Backdrop(GameObject& window) {
    GameObject& dim = Picture(window, "Backdrop", "", {0.5f, 0.5f}, {}, {}, Color{0, 0, 0, 0.45f});
    RectTransform::Of(dim).FillParent();
    dim.AddComponent<StaysPut>();
    return dim;
}

AnimationManager& Manager(GameObject& window) { return *window.GetComponent<AnimationManager>(); }

// Found by name, so this must match the child name Window uses.
GameObject& Panel(GameObject& window) { return *window.FindChild("Image"); }

void Live(GameObject& label, std::function<std::string()> value) { label.AddComponent<FlowLabel>().value = std::move(value); }

}  // namespace tessera::ui_kit
