#pragma once
// The kinds a piece can have and the direction filter of the run finder. Stored as 32-bit integers
// because saved boards and level scripts write them as numbers.
#include <cstdint>
#include <vector>

#include "platform/ref.h"

namespace tessera {

class Item;

enum class ItemsTypes : int32_t {
    NONE = 0,               ///< plain coloured piece
    VERTICAL_STRIPPED = 1,  ///< clears its column when destroyed
    HORIZONTAL_STRIPPED = 2,
    PACKAGE = 3,            ///< clears the 3 x 3 block around it
    BOMB = 4,               ///< colour bomb
    INGREDIENT = 5,         ///< has to reach the bottom row
};

enum class FindSeparating : int32_t {
    NONE = 0,  ///< vertical run first, then horizontal
    HORIZONTAL = 1,
    VERTICAL = 2,
};

/// Colour code of a colour bomb; ingredients carry kIngredientColorBase + their kind.
inline constexpr int32_t kBombColor = 555;
inline constexpr int32_t kIngredientColorBase = 1000;

inline bool IsStriped(ItemsTypes t) {
    return t == ItemsTypes::VERTICAL_STRIPPED || t == ItemsTypes::HORIZONTAL_STRIPPED;
}

/// A list of pieces as the board operations hand them out: entries test false once a piece is gone.
using ItemList = std::vector<Ref<Item>>;

/// The pieces a run search has collected. Runs hold a handful of pieces, so a flat list beats any
/// hashed set; only membership is ever asked of it, within one scan.
using RunSet = std::vector<Item*>;

}  // namespace tessera
