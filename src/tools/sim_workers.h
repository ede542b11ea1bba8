#pragma once
// Plays a list of bot games, in this process or spread over worker processes. Every game depends
// only on its level, its seed and the policy, so the results are the same whatever the number of
// workers; they come back in the order of the list.
#include <functional>
#include <string>
#include <vector>

#include "tools/sim_game.h"

namespace tessera {

/// Plays `games` on `jobs` worker processes (1: here, no process is started) and fills `results`
/// in the same order. `progress` hears of every finished game. False, with `error` saying which
/// game, when a worker died.
bool PlaySimGames(const std::vector<SimGameSetup>& games, int jobs, std::vector<SimGameResult>& results,
                  const std::function<void(size_t done)>& progress, std::string& error);

/// A finished game as one line of text, and back (how workers hand results over).
std::string EncodeSimResult(size_t index, const SimGameResult& result);
bool DecodeSimResult(const std::string& line, size_t& index, SimGameResult& result);

}  // namespace tessera
