#pragma once
// The hand of the first-move lesson: while the overlay is shown it slides from the piece to move,
// one cell the way the move goes, over and over.
#include "platform/behaviour.h"
#include "platform/routine.h"

namespace tessera {

class HandTutorial : public Behaviour {
public:
    /// Slide speed, world units per second: one cell's slide takes about a second.
    float speed = 1;

    void OnEnable() override;
    /// One slide after another, each from the hint finder's current piece and direction.
    Routine AnimateHand();
};

}  // namespace tessera
