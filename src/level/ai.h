#pragma once
// The hint finder: shortly after the board comes to rest it looks for one swap that makes a line of
// three and lets those pieces wiggle, again and again while the player waits. A board without any
// such swap is dead: a banner says so and the board is refilled.
#include <cstdint>

#include "items/combine.h"
#include "board/item_types.h"
#include "level/hint_scan.h"
#include "platform/behaviour.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace tessera {

class Item;
class LevelManager;

class AI : public Behaviour {
public:
    static inline AI* THIS = nullptr;

    /// A tip routine has started since the current search began.
    bool gotTip = false;
    /// From the start of a search until the next cascade begins.
    bool allowShowTip = false;
    /// The controller's moveID when the current tip routine started.
    int32_t tipID = 0;
    /// Tip routines running; a second one ends at once.
    int32_t corCount = 0;
    /// The move found: the piece that moves, then the two it joins.
    ItemList nextMoveItems;
    /// Where tipItem must go: up (0, 1, 0), down (0, -1, 0), left (-1, 0, 0) or right (1, 0, 0).
    Vec3 vDirection;
    CombineType combineType = CombineType::LShape;
    Ref<Item> tipItem;
    /// Reshuffles in a row that left the board without a move; a search that finds one, and the
    /// start of a level, set it back to 0.
    int32_t fruitlessReshuffles = 0;
    /// After this many fruitless reshuffles in a row the level is given up instead of reshuffled
    /// once more: such a board will never offer a move.
    static constexpr int32_t kMostFruitlessReshuffles = 10;
    /// Board scans made so far: a scan counted after some moment looked at the board of that
    /// moment, never at pieces of an earlier board.
    uint64_t scanCount = 0;

    void Awake() override;
    void OnDestroy() override;

    /// The hint search, run by the controller.
    Routine CheckPossibleCombines();
    const ItemList& GetCombine() const { return nextMoveItems; }
    /// Starts a tip routine for these pieces.
    void showTip(const ItemList& pieces);
    /// Starts the no-moves routine (it acts only during play).
    void NoMatches();
    /// Refills the board: plain pieces go, new ones come without ready matches.
    void ReGenLevel();

    /// What the scan sees of the live board.
    static HintBoard Snapshot(const LevelManager& level);
    /// The number of colours a piece can take: the colour sprites of any piece on the board.
    static int ColourCount();

private:
    Routine TipCor(ItemList pieces);
    Routine NoMatchesCor();
    void StartSearch();
};

}  // namespace tessera
