#pragma once
// Whether the game keeps a swap: the rule the swap routine applies once its two pieces have changed
// cells, also asked by the playtesting bot, which must offer only swaps a player could make.
#include "board/item_types.h"

namespace tessera {

class Square;

/// The runs a swap makes, measured on the board with the two pieces already in their new cells.
struct SwapRuns {
    int moverRun = 0;     ///< run through the moved piece in its new cell
    int otherRun = 0;     ///< run through the other piece in the mover's old cell
    int matchesHere = 0;  ///< both runs, plus one for a colour bomb or a pair of specials
};

/// Measures a swap whose mover (of kind `mover`) now stands in `target` and the other piece (of
/// kind `other`) in `home`.
SwapRuns MeasureSwappedPieces(Square& target, Square& home, ItemsTypes mover, ItemsTypes other);
/// The game keeps the swap when it makes a run or a special pair, or the hand boost allows any;
/// a swap with an ingredient needs a real run of three.
bool KeepsSwap(const SwapRuns& runs, ItemsTypes mover, ItemsTypes other, bool handActive);
/// Whether a drag of the piece in `from` onto its neighbour `to` would be kept on the board as it
/// stands, without the hand boost. Both cells must hold pieces outside cages. The board is left as
/// it was.
bool WouldKeepSwap(Square& from, Square& to);

}  // namespace tessera
