#pragma once
// Plays a list of bot games, in this process or spread over worker processes. Every game depends
// only on its level, its seed and the policy, so the results are the same whatever the number of
// workers.
#include <functional>
#include <string>
#include <vector>

#include "tools/sim_game.h"

namespace tessera {

/// Game `index` of a run, as it is to be played.
using SimGameSetupOf = std::function<SimGameSetup(size_t index)>;
/// Takes the result of game `index` as it comes; games come in no set order.
using SimGameTaker = std::function<void(size_t index, SimGameResult result)>;

/// Plays games 0 to `count` - 1 on `jobs` worker processes (1: here, no process is started). Each
/// game is set up when its turn comes and its result handed on at once, so a run of any length
/// keeps only the games in hand. False, with `error` saying which game, when a worker died, sent a
/// line that is not the result due or ended before its share was played.
bool PlaySimGames(size_t count, const SimGameSetupOf& setupOf, int jobs, const SimGameTaker& take,
                  std::string& error);

/// A finished game as one line of text, and back (how workers hand results over).
std::string EncodeSimResult(size_t index, const SimGameResult& result);
bool DecodeSimResult(const std::string& line, size_t& index, SimGameResult& result);

}  // namespace tessera
