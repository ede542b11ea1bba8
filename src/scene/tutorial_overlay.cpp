#include "scene/tutorial_overlay.h"

#include "level/hand_tutorial.h"
#include "level/tutorial_manager.h"
#include "platform/game_object.h"
#include "platform/sprite.h"

namespace tessera {

namespace {

// Above resting cells (0) and pieces (2), below the lifted ones (4 and 6); the hand above all.
constexpr int kShadeOrder = 3;
constexpr int kHandOrder = 8;
constexpr float kShadeAlpha = 0.72f;
// Wider and taller than any phone's view of the level.
constexpr Vec2 kShadeSize{40, 40};
// The hand object stands half a unit right of and a unit below the piece; this puts the picture's
// fingertip just below the piece's centre, so the piece stays in sight.
constexpr Vec3 kFingertipReach{-0.11f, 0.58f, 0};

}  // namespace

void BuildTutorialOverlay(GameObject& level) {
    GameObject* overlay = GameObject::Create("TutorialOverlay", &level);
    auto& shade = overlay->AddComponent<SpriteRenderer>();
    shade.SetSprite("tutorial_shade");
    shade.size = kShadeSize;
    shade.sortingOrder = kShadeOrder;
    shade.color.a = kShadeAlpha;

    GameObject* hand = GameObject::Create("Hand", overlay);
    hand->AddComponent<HandTutorial>();
    GameObject* picture = GameObject::Create("Sprite", hand);
    picture->transform().localPosition = kFingertipReach;
    AddSprite(*picture, "hand", kHandOrder);
    overlay->SetActive(false);

    GameObject::Create("TutorialManager")->AddComponent<TutorialManager>().tutorial = overlay;
}

}  // namespace tessera
