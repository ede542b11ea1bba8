#pragma once
// The first-move lesson of level 1: once the hint finder knows a move on the new board, a dark
// overlay covers the level with the move's pieces lifted above it and a hand showing the swap. The
// player's first press on the level removes it for the rest of the run.
#include <cstdint>

#include "board/item_types.h"
#include "platform/event.h"
#include "platform/behaviour.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace tessera {

class GameObject;

class TutorialManager : public Behaviour {
public:
    /// The pieces of the move, lifted above the overlay: farthest from the piece to move first.
    ItemList items;
    /// Scene data: the overlay, holding the hand.
    Ref<GameObject> tutorial;
    /// The overlay has been dismissed in this run (never stored).
    bool showed = false;

    void OnEnable() override;
    void OnDisable() override;
    /// Takes the overlay away once the pieces it lifts have all gone (the player left the level, or
    /// the board was refilled under it), so it never stands over another board.
    void Update() override;

    /// The pieces of a level are about to be made: level 1 waits for its first move.
    void CheckNewTarget();
    /// A press during play: in level 1 it dismisses the overlay for the rest of the run.
    void DisableTutorial();
    /// Waits for a hint search made after `scansBefore` (so of the new board) and shows its move.
    Routine WaitForCombine(uint64_t scansBefore);
    void ShowStarsTutorial();
    /// Sorting order `n` for the cells of the move and `n` + 2 for its pieces: 4 lifts them above the
    /// overlay, 0 puts them back.
    void ChangeLayerNum(int n);
    /// Orders `items` from the piece farthest from the first one to the nearest.
    void SortByDistance();

private:
    void HideOverlay();

    Event<>::Subscription levelLoaded_, startPlay_;
    RoutineHandle waiting_;
};

}  // namespace tessera
