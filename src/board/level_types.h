#pragma once
// The numbers a level file is written in, as the game reads them. Level files store these values
// directly, so none of them may ever be renumbered.
#include <cstdint>

namespace tessera {

/// Kind of a cell and of what covers it; also the two digits of a grid token in a level file.
enum class SquareTypes : int32_t {
    NONE = 0,  ///< a hole as block digit; no obstacle as obstacle digit
    EMPTY = 1,
    BLOCK = 2,
    WIREBLOCK = 3,
    SOLIDBLOCK = 4,
    DOUBLEBLOCK = 5,
    UNDESTROYABLE = 6,
    THRIVING = 7,
};

/// Goal kind of a level.
enum class Target : int32_t {
    SCORE = 0,
    COLLECT = 1,
    INGREDIENT = 2,
    BLOCKS = 3,
};

/// What a level's `Limit` counts.
enum class LIMIT : int32_t {
    MOVES = 0,
    TIME = 1,  ///< seconds
};

/// Colour wanted by a COLLECT goal slot; ItemK stands for plain pieces of colour K - 1.
enum class CollectItems : int32_t {
    None = 0,
    Item1 = 1,
    Item2 = 2,
    Item3 = 3,
    Item4 = 4,
    Item5 = 5,
    Item6 = 6,
};

/// Ingredient kind wanted by an INGREDIENT goal slot.
enum class Ingredients : int32_t {
    None = 0,
    Ingredient1 = 1,
    Ingredient2 = 2,
};

/// The slot asks for an ingredient (not None, nor a value no ingredient has).
inline bool NamesIngredient(Ingredients slot) {
    return slot == Ingredients::Ingredient1 || slot == Ingredients::Ingredient2;
}

/// One cell as the level file describes it, before the board is built from it.
struct SquareBlocks {
    SquareTypes block = SquareTypes::EMPTY;
    SquareTypes obstacle = SquareTypes::NONE;

    friend bool operator==(const SquareBlocks&, const SquareBlocks&) = default;
};

}  // namespace tessera
