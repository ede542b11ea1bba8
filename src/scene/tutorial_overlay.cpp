#include "scene/tutorial_overlay.h"

#include <algorithm>

#include "items/item.h"
#include "level/ai.h"
#include "level/hand_tutorial.h"
#include "level/tutorial_manager.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "scene/ui_kit.h"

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

// What the lesson says, in the bubble over its move.
constexpr const char* kLessonWords = "Swap these two to line up three!";
// The bubble, in its own canvas's pixels (a hundred to a world unit): a cell is 82 of them.
constexpr Vec2 kBubbleSize{380, 118};
constexpr Vec2 kTailSize{40, 30};
constexpr int kBubbleOrder = kHandOrder + 1;
// World units from the middle of the move to the middle of the bubble: clear of the lifted
// pieces, with the tail reaching down to them.
constexpr float kBubbleRise = 1.25f;
constexpr float kEdgeRoom = 0.1f;

/// Keeps the lesson's bubble over the move the hint finder found, its tail pointing at the two
/// pieces to swap; under them when the move is too near the top of the view, and always inside it.
struct LessonBubble : Behaviour {
    Ref<GameObject> tail;

    void LateUpdate() override {
        const AI* ai = AI::THIS;
        const Item* tip = ai ? ai->tipItem.get() : nullptr;
        const Camera* camera = Camera::main();
        if (!tip || !camera) return;
        const Vec3 move = tip->transform().position() + ai->vDirection * 0.5f;
        const Vec3 view = camera->transform().position();
        const float halfWidth = kBubbleSize.x / kPixelsPerUnit / 2, halfHeight = kBubbleSize.y / kPixelsPerUnit / 2;
        const bool below = move.y + kBubbleRise + halfHeight > view.y + camera->orthographicSize - kEdgeRoom;
        const float x = std::clamp(move.x, view.x - camera->HalfWidth() + halfWidth + kEdgeRoom,
                                   view.x + camera->HalfWidth() - halfWidth - kEdgeRoom);
        transform().SetPosition({x, move.y + (below ? -kBubbleRise : kBubbleRise), 0});
        if (GameObject* t = tail.get()) {
            // The tail stays on the bubble's edge, as near the move as the rounded corners allow.
            const float reach = kBubbleSize.x / 2 - 50;
            const float along = std::clamp((move.x - x) * kPixelsPerUnit, -reach, reach);
            const float edge = kBubbleSize.y / 2 + kTailSize.y / 2 - 5;
            t->transform().localPosition = {along, below ? edge : -edge, 0};
            t->transform().localScale = {1, below ? -1.0f : 1.0f, 1};
        }
    }
};

/// The lesson's words in a bubble over the move, in a canvas of its own that sorts above the hand.
void BuildLessonBubble(GameObject& overlay) {
    using namespace ui_kit;
    GameObject* bubble = GameObject::Create("LessonBubble", &overlay);
    auto& canvas = bubble->AddComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::WorldSpace;
    canvas.sortingOrder = kBubbleOrder;
    canvas.raycastEnabled = false;
    bubble->transform().localScale = {1 / kPixelsPerUnit, 1 / kPixelsPerUnit, 1};
    RectTransform::Of(*bubble).size = {};
    Picture(*bubble, "Cloud", "speech_bubble", {0.5f, 0.5f}, {}, kBubbleSize).GetComponent<Image>()->preserveAspect = false;
    GameObject& tail = Picture(*bubble, "Tail", "speech_tail", {0.5f, 0.5f}, {}, kTailSize);
    GameObject& words = Label(*bubble, "Text", kLessonWords, 30, {0.5f, 0.5f}, {0, 3}, kBubbleSize - Vec2{36, 16}, kInk, Color::Clear());
    words.GetComponent<Text>()->wrap = true;
    bubble->AddComponent<LessonBubble>().tail = &tail;
}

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
    BuildLessonBubble(*overlay);
    overlay->SetActive(false);

    GameObject::Create("TutorialManager")->AddComponent<TutorialManager>().tutorial = overlay;
}

}  // namespace tessera
