#include "level/hand_tutorial.h"

#include <algorithm>

#include "items/item.h"
#include "level/ai.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace tessera {

namespace {

// Where the hand's object stands from the point it shows; the picture's fingertip is placed to
// touch the piece from there.
constexpr Vec3 kHold{0.5f, -1, 0};

}  // namespace

void HandTutorial::OnEnable() { StartCoroutine(AnimateHand()); }

Routine HandTutorial::AnimateHand() {
    for (;;) {
        Vec3 at = transform().position();
        Vec3 direction;
        if (const AI* ai = AI::THIS) {
            if (const Item* tip = ai->tipItem.get()) {
                const Vec3 piece = tip->transform().position();
                at = {piece.x, piece.y, at.z};
            }
            direction = {ai->vDirection.x, ai->vDirection.y, 0};
        }
        const Vec3 start = at + kHold;
        const Vec3 end = start + direction;
        const float distance = Distance(start, end);
        const double startTime = Now();
        float fraction = 0;
        while (fraction < 1) {
            // Without a direction (a search under way) there is nowhere to slide: the hand rests.
            fraction = distance > 0 ? float(Now() - startTime) * speed / distance : 1;
            const Vec3 p = start + (end - start) * std::clamp(fraction, 0.0f, 1.0f);
            transform().SetPosition({p.x, p.y, 0});
            co_await WaitForFixedUpdate();
        }
        co_await WaitForFixedUpdate();
    }
}

}  // namespace tessera
