#include "board/square.h"

#include "level/level_manager.h"
#include "platform/game_object.h"

namespace tessera {

namespace {
bool NamesIngredient(Ingredients slot) {
    return slot == Ingredients::Ingredient1 || slot == Ingredients::Ingredient2;
}
}  // namespace

LevelManager& Square::Level() const {
    TESSERA_ASSERT(LevelManager::THIS, "cells exist only under a level controller");
    return *LevelManager::THIS;
}

void Square::Start() {
    const LevelManager& level = Level();
    if (row != level.maxRows - 1 || level.target != Target::INGREDIENT) return;
    if (!NamesIngredient(level.ingrTarget[0]) && !NamesIngredient(level.ingrTarget[1])) return;
    if (GameObject* arrow =
            GameObject::Instantiate("Prefabs/arrow_ingredients", transform().position(), 0, &gameObject()))
        arrow->transform().localPosition = {0, -0.8f, 0};
}

Square* Square::GetNeighborLeft(bool safe) const {
    return Level().GetSquare(col - 1, row, safe);
}
Square* Square::GetNeighborRight(bool safe) const {
    return Level().GetSquare(col + 1, row, safe);
}
Square* Square::GetNeighborTop(bool safe) const {
    return Level().GetSquare(col, row - 1, safe);
}
Square* Square::GetNeighborBottom(bool safe) const {
    return Level().GetSquare(col, row + 1, safe);
}

std::vector<Square*> Square::GetAllNeghbors() const {
    std::vector<Square*> neighbours;
    for (Square* n : {GetNeighborBottom(), GetNeighborTop(), GetNeighborLeft(), GetNeighborRight()})
        if (n) neighbours.push_back(n);
    return neighbours;
}

bool Square::CanGoInto() const {
    return type != SquareTypes::NONE && type != SquareTypes::SOLIDBLOCK &&
           type != SquareTypes::UNDESTROYABLE && type != SquareTypes::THRIVING;
}

bool Square::IsHaveDestroybleObstacle() const {
    return type == SquareTypes::SOLIDBLOCK || type == SquareTypes::THRIVING;
}

bool Square::IsHaveSolidAbove() const {
    const LevelManager& level = Level();
    for (int r = row; r >= 0; --r) {
        const Square* cell = level.GetSquare(col, r, true);
        if (cell && (cell->type == SquareTypes::SOLIDBLOCK || cell->type == SquareTypes::UNDESTROYABLE ||
                     cell->type == SquareTypes::THRIVING))
            return true;
    }
    return false;
}

}  // namespace tessera
