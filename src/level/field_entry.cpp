// The field's entry: it slides in from the right, overshoots a little, settles, and play starts.
#include <memory>

#include "level/level_manager.h"
#include "platform/animation.h"
#include "platform/game_object.h"

namespace tessera {

void LevelManager::AnimateField(Vec3 pos) {
    // Ingredient levels sit a little higher, leaving room for the exit arrows under the board.
    const float lift = target == Target::INGREDIENT ? 0.3f : 0.0f;
    const float startX = pos.x + kFieldSlideDistance;
    auto clip = std::make_shared<AnimationClip>("appear");
    clip->SetCurve("", AnimatedProperty::LocalPositionX,
                   {{0.0f, startX}, {0.7f, pos.x - 0.2f}, {0.8f, pos.x}});
    clip->SetCurve("", AnimatedProperty::LocalPositionY, {{0.0f, pos.y + lift}, {1.0f, pos.y + lift}});
    clip->AddEvent(1.0f, "EndAnimGamField");

    GameObject& field = *GameField;
    Animation* player = field.GetComponent<Animation>();
    if (!player) player = &field.AddComponent<Animation>();
    player->AddClip(std::move(clip), "appear");
    player->Play("appear");
    field.transform().localPosition = {startX, pos.y + lift, 0};
}

}  // namespace tessera
