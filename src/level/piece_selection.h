#pragma once
// Swapping by two clicks, for a mouse as much as for a finger that does not like to drag: a click
// on a piece chooses it and shows it chosen; a click on its neighbour then swaps the two as a drag
// from the first towards the second would. A click on the chosen piece again, or on any other,
// clears the choice or moves it there. Drags are left as they are: a press that turns into a drag
// is no click.
#include "platform/ref.h"

namespace tessera {

class GameObject;
class Item;

class PieceSelection {
public:
    /// A press came down on `piece` and began dragging it, or on nothing a drag can start from.
    void Pressed(Item* piece);
    /// The press ended over `piece` (or over none): a click when it is the pressed piece and the
    /// pointer never went far enough to choose a direction.
    void Released(Item* piece);
    /// Nothing is chosen any more (a swap began, the level left play).
    void Clear();

private:
    void Click(Item& piece);
    void Select(Item& piece);

    Ref<Item> pressed_;
    Ref<Item> selected_;
    /// The glow behind the chosen piece, a child of it while shown; made on the first choice and
    /// again should the piece it was left on have gone.
    Ref<GameObject> highlight_;
};

}  // namespace tessera
