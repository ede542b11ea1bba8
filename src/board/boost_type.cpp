/*
 * Looks a boost's name up by its enum value; negative values wrap to huge indexes and give "None"
 * too.
 */
#include "board/boost_type.h"

#include <array>

namespace tessera {

std::string_view BoostTypeName(BoostType type) {
    static constexpr std::array<std::string_view, 9> kNames = {
        "ExtraMoves", "Packages", "Stripes", "ExtraTime", "Bomb", "Colorful_bomb", "Hand", "Random_color", "None"};
    auto index = static_cast<size_t>(type);
    return index < kNames.size() ? kNames[index] : "None";
}

}  // namespace tessera
