#pragma once
// The icon beside the limit: two swapping arrows for a move limit, an hourglass for a time limit.
#include <vector>

#include "platform/behaviour.h"

namespace tessera {

struct Sprite;

class MovesLabel : public Behaviour {
public:
    /// Element 0 for a move limit, element 1 for a time limit (scene data).
    std::vector<const Sprite*> sprites;

    void OnEnable() override;
};

}  // namespace tessera
