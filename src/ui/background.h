#pragma once
// The level's backdrop: each stretch of twenty levels has a landscape of its own, so the player
// sees the journey go on. Levels past the last picture keep the last one.
#include <vector>

#include "platform/behaviour.h"

namespace tessera {

struct Sprite;

class Background : public Behaviour {
public:
    /// One picture per twenty levels (scene data).
    std::vector<const Sprite*> pictures;

    /// The picture for a level: 1-20 the first, 21-40 the second, ...; the last past the end.
    const Sprite* PictureFor(int level) const;
    void OnEnable() override { shownFor_ = -1; }
    void LateUpdate() override;

private:
    int shownFor_ = -1;
};

}  // namespace tessera
