/*
 * Sets up a cell's ingredient exit arrow and answers questions about its surroundings: neighbours,
 * chippable blocks, blockage above. The look-ups go through OwnBoard, so `board` must be set
 * before Start runs.
 */
#include "board/square.h"

#include "board/board.h"
#include "platform/game_object.h"

namespace tessera {

void Square::Start() {
    const Board& level = OwnBoard();
    if (row != level.maxRows - 1 || level.target != Target::INGREDIENT) return;
    if (!NamesIngredient(level.ingrTarget[0]) && !NamesIngredient(level.ingrTarget[1])) return;
    if (GameObject* arrow =
            GameObject::Instantiate("Prefabs/arrow_ingredients", transform().position(), 0, &gameObject()))
        arrow->transform().localPosition = {0, -0.8f, 0};
}

std::vector<Square*> Square::GetAllNeghbors() const {
    std::vector<Square*> neighbours;
    neighbours.reserve(4);  // one allocation rather than one for each of the first, second and fourth
    for (Square* n : {GetNeighborBottom(), GetNeighborTop(), GetNeighborLeft(), GetNeighborRight()})
        if (n) neighbours.push_back(n);
    return neighbours;
}

bool Square::IsHaveDestroybleObstacle() const {
    return type == SquareTypes::SOLIDBLOCK || type == SquareTypes::THRIVING;
}

bool Square::IsHaveSolidAbove() const {
    const Board& level = OwnBoard();
    for (int r = row; r >= 0; --r) {
        // BlocksPieces also counts holes, so IsNone is tested first: a hole at row 1 does not cut
        // off row 3, but a solid block at row 0 above it does.
        const Square* cell = level.GetSquare(col, r, true);
        if (cell && !cell->IsNone() && BlocksPieces(cell->type))
            return true;
    }
    return false;
}

}  // namespace tessera
