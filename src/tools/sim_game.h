#pragma once
// One game of the playtesting bot: the real game, headless, started from the map as a player
// would, played with one policy until the level is won or the continue offer opens.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/sim_policy.h"

namespace tessera {

struct SimGameSetup {
    std::filesystem::path assetRoot;
    int level = 1;
    uint64_t seed = 1;  ///< the game's random source; the bot's own choices follow from it too
    SimPolicy policy = SimPolicy::Greedy;
    bool checkInvariants = true;
    std::filesystem::path levels;  ///< a folder of level files to play in place of the shipped ones
};

struct SimGameResult {
    bool won = false;
    int stars = 0;
    int32_t score = 0;
    /// Moves or seconds left when the goal was met (before the win sequence spends them); 0 on a loss.
    int32_t leftOnWin = 0;
    int movesMade = 0;
    double wallSeconds = 0;  ///< processor time this game took; the only part that is not replayable
    /// The first broken rule, or why the level could not be played; empty when all held.
    std::string violation;
    std::vector<SimMove> moves;  ///< every move the bot made, in order
};

SimGameResult PlaySimGame(const SimGameSetup& setup);

}  // namespace tessera
