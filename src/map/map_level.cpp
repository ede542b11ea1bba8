#include "map/map_level.h"

#include <string>

#include "map/levels_map.h"
#include "platform/game_object.h"
#include "platform/sprite.h"
#include "platform/text.h"

namespace tessera {

void MapLevel::UpdateState() {
    StarsCount = LevelsMap::LoadLevelStarsCount(Number);
    IsLocked = !LevelsMap::IsLevelOpen(Number);
    if (auto* picture = gameObject().GetComponent<SpriteRenderer>())
        picture->SetSprite(IsLocked ? "map_marker_locked" : "map_marker");
    if (GameObject* stars = gameObject().FindChild("Stars"))
        for (int i = 0; i < stars->childCount(); ++i) stars->GetChild(i)->SetActive(!IsLocked && i < StarsCount);
}

void MapLevel::OnPointerClick() {
    if (IsLocked || !LevelsMap::_instance) return;
    LevelsMap::_instance->SelectLevel(this, Number);
}

}  // namespace tessera
