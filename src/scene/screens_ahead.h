#pragma once
// The pictures of the screens the map leads to are made before those screens open, so they show
// sharp from their first frame in place of stand-ins: the level-start window's on the press on a
// level's marker, in the tenth of a second before the release opens it, and the level screen's
// while that window shows, as far as the budget for pictures has room beside the map and the
// window (holding the whole level screen beside them would raise the memory the game peaks at).
#include "platform/behaviour.h"

namespace tessera {

/// On a level's marker: a press on it, unlocked, has the level-start window's pictures made.
class PreparesLevelWindow : public Behaviour {
public:
    void OnPointerDown() override;
};

/// On the level-start window: once it has popped in, and again before what it asked for lets go,
/// the level screen's pictures are made as far as there is room.
class PreparesLevelScreen : public Behaviour {
public:
    /// After the window's pop-in, which has the workers to itself.
    static constexpr float kFirstAfterSeconds = 0.4f;
    /// Within the time a picture made ahead is kept undrawn.
    static constexpr float kAgainAfterSeconds = 4;

    void OnEnable() override;
    void Update() override;

private:
    float dueAt_ = 0;  ///< unscaled seconds
};

}  // namespace tessera
