#pragma once
// The board notation of scenarios: one token per cell.
//   .  no piece        0-5  a plain piece of that colour     3h 3v 3p  striped across, down, package
//   B  colour bomb     I1 I2  ingredient                     #  a cell that holds no piece by nature
#include <optional>
#include <string>
#include <string_view>

namespace tessera {

struct BoardToken {
    enum class Kind { Empty, NoPieceCell, Plain, Horizontal, Vertical, Package, Bomb, Ingredient };
    Kind kind = Kind::Empty;
    int value = 0;  ///< the colour (0-5) or the ingredient (1, 2)
    bool operator==(const BoardToken&) const = default;
};

std::optional<BoardToken> ParseBoardToken(std::string_view text);
std::string FormatBoardToken(const BoardToken& token);

}  // namespace tessera
