#pragma once
// The effect of a tap boost on one cell: the bomb that blows up the piece there, or the wand that
// recolours the 3 x 3 block around it. The effect's own clip calls ShowEffect for its burst and
// OnFinished at its end; only then does the board change, so the player sees what hit it.
#include "board/boost_type.h"
#include "platform/behaviour.h"
#include "platform/ref.h"

namespace tessera {

class Square;

class BoostAnimation : public Behaviour {
public:
    /// The cell the boost was used on.
    Ref<Square> square;
    /// Scene data: which boost this effect finishes (Bomb or Random_color).
    BoostType type = BoostType::None;

    void Awake() override;

    /// The burst: sparks in the colour of the target piece (white for the recolour, which has no one
    /// colour) and, for the recolour, a ring.
    void ShowEffect();
    /// Applies the boost, starts the match search that ends the input block, and removes the effect.
    void OnFinished(BoostType boostType);
};

}  // namespace tessera
