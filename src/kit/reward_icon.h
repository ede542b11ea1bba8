#pragma once
// The picture of the reward window: what a watched video gave (gems or lives).
#include <vector>

#include "platform/behaviour.h"
#include "platform/ref.h"

namespace tessera {

class Image;
struct Sprite;

class RewardIcon : public Behaviour {
public:
    /// Element 0 gems, element 1 lives (scene data).
    std::vector<const Sprite*> sprites;
    Ref<Image> icon;

    /// Shows sprites[i]; an index the scene has no picture for leaves the icon as it is.
    void SetIconSprite(int i);
};

}  // namespace tessera
