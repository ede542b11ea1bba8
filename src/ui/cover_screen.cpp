/*
 * Works out the backdrop's scale afresh in LateUpdate, so a changed camera or sprite is followed
 * without any notification.
 */
#include "ui/cover_screen.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/sprite.h"

namespace tessera {

void CoverScreen::LateUpdate() {
    const Camera* camera = Engine::Get().mainCamera();
    const auto* renderer = gameObject().GetComponent<SpriteRenderer>();
    if (!camera || !renderer || !renderer->sprite) return;
    const Vec2 size = renderer->sprite->size();
    // The largest ratio wins: a view 4 wide and 10 high over a 2 by 2 sprite gives 5, unless
    // leastScale is larger.
    const float scale =
        std::max({leastScale, 2 * camera->HalfWidth() / size.x, 2 * camera->orthographicSize / size.y});
    transform().localScale = {scale, scale, 1};
}

}  // namespace tessera
