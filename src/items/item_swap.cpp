// The player's move: following the drag, choosing the neighbour, the swap routine with its check,
// back move and charge, and the effects of special pairs.
#include "board/board.h"
#include "board/square.h"
#include "items/item.h"
#include "items/sound.h"
#include "items/swap_rule.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"

namespace tessera {

namespace {

// Shorter drags are taken for a shaky tap.
constexpr float kDragThreshold = 0.1f;
constexpr float kSwapSpeed = 5;  ///< one exchange lasts 1 / kSwapSpeed seconds
// The moving pieces pass in front of the board, the dragged one in front of the other.
constexpr Vec3 kDraggedLift{0, 0, -0.3f};
constexpr Vec3 kOtherLift{0, 0, -0.2f};

// The search drops a line shorter than 3, so the result is 0 or at least 3. Only the size is
// taken, because the set is the board's shared scratch and the next search clears it.
int RunLengthAt(Square& cell) { return int(cell.FindRunAround(FindSeparating::NONE, 3).size()); }

float Sign(float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }

}  // namespace

// Both cells must already hold the swapped pieces, since the searches start from whatever stands
// in them. A mover run of 4 beside no other run gives matchesHere 4; a bomb swapped with a plain
// piece and no runs gives 1, enough to keep the swap.
SwapRuns MeasureSwappedPieces(Square& target, Square& home, ItemsTypes mover, ItemsTypes other) {
    SwapRuns runs{RunLengthAt(target), RunLengthAt(home), 0};
    runs.matchesHere = runs.moverRun + runs.otherRun;
    if ((mover == ItemsTypes::BOMB && other != ItemsTypes::INGREDIENT) ||
        (other == ItemsTypes::BOMB && mover != ItemsTypes::INGREDIENT))
        ++runs.matchesHere;
    if (mover > ItemsTypes::NONE && other > ItemsTypes::NONE) ++runs.matchesHere;
    // Overrides the bonuses above, so two ingredients cannot pass as a special pair.
    if (mover == ItemsTypes::INGREDIENT && other == ItemsTypes::INGREDIENT) runs.matchesHere = 0;
    return runs;
}

// An ingredient never joins a run, so its partner must make one. Without a run the sum is at most
// the pair bonus of 1, below 3, and the hand boost does not lift this condition.
bool KeepsSwap(const SwapRuns& runs, ItemsTypes mover, ItemsTypes other, bool handActive) {
    const bool involvesIngredient = mover == ItemsTypes::INGREDIENT || other == ItemsTypes::INGREDIENT;
    return (runs.matchesHere > 0 || runs.otherRun > 0 || handActive) &&
           (!involvesIngredient || runs.matchesHere + runs.otherRun >= 3);
}

bool WouldKeepSwap(Square& from, Square& to) {
    Item* mover = from.item.get();
    Item* other = to.item.get();
    if (!mover || !other || !from.CanGoOut() || !to.CanGoOut()) return false;
    // Only the cells' item slots are exchanged for the measurement. The pieces' own square links
    // can stay, because the run search goes from cell to item.
    from.item = other;
    to.item = mover;
    const SwapRuns runs = MeasureSwappedPieces(to, from, mover->currentType, other->currentType);
    from.item = mover;
    to.item = other;
    return KeepsSwap(runs, mover->currentType, other->currentType, false);
}

Vec3 Item::GetMousePosition() const {
    const Camera* camera = Camera::main();
    const Vec2 pointer = Input::mousePosition();
    return camera ? camera->ScreenToWorldPoint({pointer.x, pointer.y, 0}) : Vec3(pointer.x, pointer.y, 0);
}

// Both axes must be cleared: SwitchDirection sets only one of them and tests x first, so a
// leftover x would win over a new vertical drag.
void Item::ResetDrag() {
    dragThis = false;
    switchDirection = {};
    neighborSquare = nullptr;
    switchItem = nullptr;
}

// Turns a drag into one neighbour and starts the swap. A delta of {0.3, -0.1} sets x to 1 and
// picks the left neighbour. An exact diagonal sets neither axis, so after a reset no neighbour is
// found and the drag ends.
void Item::SwitchDirection(Vec3 delta) {
    deltaPos = delta;
    // A drag that is still too short keeps its state, so it can grow past the threshold later.
    if (delta.magnitude() <= kDragThreshold) return;
    if (std::abs(deltaPos.x) > std::abs(deltaPos.y)) switchDirection.x = Sign(deltaPos.x);
    else if (std::abs(deltaPos.x) < std::abs(deltaPos.y)) switchDirection.y = Sign(deltaPos.y);
    // deltaPos is the drag start minus the pointer: a positive x means the pointer went left.
    if (const Square* cell = square.get()) {
        if (switchDirection.x > 0) neighborSquare = cell->GetNeighborLeft();
        else if (switchDirection.x < 0) neighborSquare = cell->GetNeighborRight();
        else if (switchDirection.y > 0) neighborSquare = cell->GetNeighborBottom();
        else if (switchDirection.y < 0) neighborSquare = cell->GetNeighborTop();
    }
    if (const Square* n = neighborSquare.get()) switchItem = n->item;
    const Item* other = switchItem.get();
    const Square* otherCell = other ? other->square.get() : nullptr;
    if (other && otherCell && otherCell->type != SquareTypes::WIREBLOCK) {
        StartCoroutine(Switching());
    } else {
        ResetDrag();
    }
}

// Only nextType is set here; currentType stays as it is. A sideways swap, such as dir {-1, 0, 0},
// gives the horizontal stripe, and equal lengths give the vertical one.
void Item::SetStrippedExtra(Vec3 dir) {
    moveDirection = {dir.x, dir.y};
    Log("set striped");
    nextType = std::abs(dir.x) > std::abs(dir.y) ? ItemsTypes::HORIZONTAL_STRIPPED : ItemsTypes::VERTICAL_STRIPPED;
}

// Exchanges the cells' items first, plays the movement, then decides. A refused swap is played
// backwards and undone; a kept one updates the square links, marks new specials, fires pair
// effects and ends with the match search.
Routine Item::Switching() {
    Board& level = OwnBoard();
    Square* target = neighborSquare.get();
    Square* home = square.get();
    Item* other = switchItem.get();
    if (switchDirection == Vec3::zero() || !target || !home || !other) {
        ResetDrag();
        co_return;
    }
    level.DragBlocked(true);

    // The runs are measured on the swapped board before anything moves on screen.
    target->item = this;
    // The square links still name the old cells until the swap is accepted, so a refusal has only
    // these two slots to restore.
    home->item = other;
    const ItemsTypes p = currentType, q = other->currentType;
    const SwapRuns runs = MeasureSwappedPieces(*target, *home, p, q);
    const int matchesInThisItem = runs.moverRun;
    const int matchesInNeithborItem = runs.otherRun;
    // True when the mover alone earns a special: runs of 4 and 3 qualify, while 4 and 4 do not,
    // since then both pieces get one.
    const bool thisItemHaveMatch = matchesInThisItem > 3 && matchesInNeithborItem < 4;
    const int matchesHereOneColor = matchesInThisItem;
    const int matchesHere = runs.matchesHere;

    // The other piece may disappear during the waits, so it is fetched again from this reference
    // on each step.
    Ref<Item> otherRef = other;
    double startTime = Now();
    Vec3 startPos = transform().position();
    const Vec3 targetPos = target->transform().position();
    float distCovered = 0;
    do {
        // At speed 5 the pieces are halfway after 0.1 s. The clamp makes the last step land
        // exactly on the end position, even when a frame overshoots.
        distCovered = float(Now() - startTime) * kSwapSpeed;
        const float f = Clamp01(distCovered);
        transform().SetPosition(Lerp(startPos, targetPos + kDraggedLift, f));
        if (Item* o = otherRef.get()) o->transform().SetPosition(Lerp(targetPos + kOtherLift, startPos, f));
        co_await WaitForFixedUpdate();
    } while (distCovered < 1);

    other = otherRef.get();
    // The runs come from before the movement, but the hand boost is asked for now. A vanished
    // partner refuses the swap.
    const bool accepted = other && KeepsSwap(runs, p, q, level.IsHandBoostActive());
    if (!accepted) {
        target->item = other;
        home->item = this;
        PlaySound("wrongMatch");
        startTime = Now();
        distCovered = 0;
        do {
            distCovered = float(Now() - startTime) * kSwapSpeed;
            const float f = Clamp01(distCovered);
            transform().SetPosition(Lerp(targetPos + kDraggedLift, startPos, f));
            if (Item* o = otherRef.get()) o->transform().SetPosition(Lerp(startPos, targetPos + kOtherLift, f));
            co_await WaitForFixedUpdate();
        } while (distCovered < 1);
        level.DragBlocked(false);
        startPos = {};
        ResetDrag();
        co_return;
    }

    // Listeners run while the cells hold the swapped pieces but both square links still name the
    // old cells.
    level.OnSwapKept.Raise();
    // The links must change before the pair checks below, which take the centre of their effects
    // from them.
    other->square = home;
    square = target;
    level.lastDraggedItem = this;
    level.lastSwitchedItem = other;

    // A run of four leaves a stripe along the swap's axis on the piece that made it.
    const Vec3 v = startPos - targetPos;
    if (matchesHereOneColor == 4 || matchesInNeithborItem == 4) {
        // With runs of 3 and 4 only the other piece gets the stripe and becomes the last dragged
        // one; with 4 and 4 the line below stripes the mover too.
        if (!thisItemHaveMatch) {
            level.lastDraggedItem = other;
            level.lastSwitchedItem = this;
            other->SetStrippedExtra(v);
        }
        if (thisItemHaveMatch || matchesInThisItem == 4) SetStrippedExtra(v);
    }
    // The sum only opens this step; a single run of 5 is what makes a bomb. Runs of 3 and 3 pass
    // the gate and make none. With 4 and 5 the other piece's stripe is replaced by a bomb and the
    // mover keeps its stripe.
    if (matchesHere >= 5) {
        if (thisItemHaveMatch) {
            if (matchesHereOneColor >= 5) nextType = ItemsTypes::BOMB;
        } else if (matchesInNeithborItem >= 5) {
            level.lastDraggedItem = other;
            level.lastSwitchedItem = this;
            other->nextType = ItemsTypes::BOMB;
            if (matchesInThisItem >= 5) nextType = ItemsTypes::BOMB;
        }
    }

    const bool bothBombs = currentType == ItemsTypes::BOMB && other->currentType == ItemsTypes::BOMB;
    if (currentType != ItemsTypes::INGREDIENT) {
        if (other->currentType != ItemsTypes::INGREDIENT) {
            CheckChocoBomb(this, other);
            // Each order acts only when its first piece is a bomb. Two bombs would match both
            // ways, so the second call is skipped and the pair fires once.
            if (!bothBombs) CheckChocoBomb(other, this);
        }
        if (IsStriped(currentType) && IsStriped(other->currentType)) {
            // Made plain first, so it is not destroyed as a striped piece; the mover runs both
            // sweeps, whichever way the two stripes pointed.
            other->currentType = ItemsTypes::NONE;
            other->Attend();
            DestroyHorizontal();
            DestroyVertical();
            other->DestroyItem(false, "", false);
        }
    }
    CheckPackageAndStripped(this, other);
    CheckPackageAndStripped(other, this);
    CheckPackageAndPackage(this, other);
    CheckPackageAndPackage(other, this);
    if (!bothBombs) level.FindMatches();
    startPos = {};
    ResetDrag();
}

// Item1 must be the bomb; the kind of item2 picks the effect. For two bombs the column comes from
// the piece this is called on, which the swap has already linked to its new cell.
void Item::CheckChocoBomb(Item* item1, Item* item2) {
    if (!item1 || !item2 || item1->currentType != ItemsTypes::BOMB) return;
    if (item1->currentType == ItemsTypes::INGREDIENT || item2->currentType == ItemsTypes::INGREDIENT) return;
    Board& level = OwnBoard();
    switch (item2->currentType) {
        case ItemsTypes::NONE: DestroyColor(item2->COLOR); break;
        case ItemsTypes::VERTICAL_STRIPPED:
        case ItemsTypes::HORIZONTAL_STRIPPED:
        case ItemsTypes::PACKAGE: level.OnBombPairFired.Raise({item2->currentType, item2->COLOR, 0}); break;
        case ItemsTypes::BOMB:
            if (const Square* cell = square.get()) level.OnBombPairFired.Raise({ItemsTypes::BOMB, item2->COLOR, cell->col});
            break;
        case ItemsTypes::INGREDIENT: break;
    }
    item1->DestroyItem(false, "", false);
}

void Item::CheckPackageAndStripped(Item* item1, Item* item2) {
    if (!item1 || !item2 || !IsStriped(item1->currentType) || item2->currentType != ItemsTypes::PACKAGE) return;
    const Square* cell = item2->square.get();
    if (!cell) return;
    bool vertical = true;
    // The stripes alternate over changed pieces only: a spared piece between two others leaves
    // them vertical and horizontal.
    for (const Ref<Item>& r : OwnBoard().GetItemsAround(*cell)) {
        Item* piece = r.get();
        if (!piece || piece->SparedBySweeps()) continue;
        piece->currentType = vertical ? ItemsTypes::VERTICAL_STRIPPED : ItemsTypes::HORIZONTAL_STRIPPED;
        piece->Attend();
        vertical = !vertical;
    }
    item2->DestroyPackage();
}

void Item::CheckPackageAndPackage(Item* item1, Item* item2) {
    if (!item1 || !item2 || item1->currentType != ItemsTypes::PACKAGE || item2->currentType != ItemsTypes::PACKAGE)
        return;
    const Square* cell = item2->square.get();
    if (!cell) return;
    Board& level = OwnBoard();
    // The neighbours of all neighbours are gathered before anything is destroyed, since destroying
    // pieces would change what the lookups find. The areas overlap, so a piece can be listed more
    // than once.
    ItemList blast;
    for (const Ref<Item>& r : level.GetItemsAround(*cell))
        if (const Item* piece = r.get())
            if (const Square* at = piece->square.get())
                for (const Ref<Item>& near : level.GetItemsAround(*at)) blast.push_back(near);
    for (const Ref<Item>& r : blast)
        if (Item* piece = r.get(); piece && !piece->SparedBySweeps()) piece->DestroyItem(true, "destroy_package", false);
    item1->DestroyPackage();
    item2->DestroyPackage();
}

}  // namespace tessera
