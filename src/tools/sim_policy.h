#pragma once
// How the playtesting bot chooses its move: among the swaps the game would keep, either one at
// random or the one that does the most at once for the level's goal.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/random.h"

namespace tessera {

class LevelManager;

enum class SimPolicy { Random, Greedy };

/// "random" or "greedy"; none for any other word.
std::optional<SimPolicy> ParseSimPolicy(std::string_view word);
std::string_view SimPolicyName(SimPolicy policy);

/// A drag of the piece at (col, row) one cell along `direction` ("right" or "down" suffice, since a
/// swap of two neighbours is the same from either side).
struct SimMove {
    int col = 0;
    int row = 0;
    std::string direction;

    std::string Text() const { return std::to_string(col) + " " + std::to_string(row) + " " + direction; }
    friend bool operator==(const SimMove&, const SimMove&) = default;
};

/// Every swap the game would keep on the board as it stands, in board order (rows, then columns).
std::vector<SimMove> AcceptedSwaps(LevelManager& level);

/// What a swap does at once for the level's goal: pieces removed, specials made and fired, goal
/// pieces and block layers taken, ingredients moved down. Larger is better; the board is left as
/// it was.
int ScoreSwap(LevelManager& level, const SimMove& move);

/// The move `policy` plays among `moves` (not empty); draws from `random` only to choose or break
/// ties, so a game replays from its seed.
const SimMove& ChooseMove(SimPolicy policy, LevelManager& level, const std::vector<SimMove>& moves,
                          Random& random);

}  // namespace tessera
