#pragma once
// The boost kinds. Their names are also the store keys of the owned counts.
#include <cstdint>
#include <string_view>

namespace tessera {

enum class BoostType : int32_t {
    ExtraMoves = 0,
    Packages = 1,
    Stripes = 2,
    ExtraTime = 3,
    Bomb = 4,
    Colorful_bomb = 5,
    Hand = 6,
    Random_color = 7,
    None = 8,
};

/// "ExtraMoves", ..., "None".
std::string_view BoostTypeName(BoostType type);

}  // namespace tessera
