#pragma once
// `tessera sim`: bot playtesting of the real game, headless, many games per level, with the
// results per level as a table, JSON lines or a Markdown table.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/sim_policy.h"

namespace tessera {

struct SimOptions {
    std::optional<int> level;  ///< one level, or every level with `all`, or the level `files`
    bool all = false;
    std::vector<std::string> files;  ///< level files that are not shipped, each played as its own level
    /// --tune-limit: the greedy win rate, in percent, to search the one file's limit for
    std::optional<int> tunePercent;
    int games = 100;  ///< per level
    uint64_t seed = 1;
    int jobs = 0;  ///< worker processes; 0: one per core
    SimPolicy policy = SimPolicy::Greedy;
    enum class Format { Table, Json, Markdown } format = Format::Table;
    int shardIndex = 1;  ///< --shard I/N: levels I, I + N, I + 2N, ... of the chosen ones
    int shardCount = 1;
};

bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& options, std::string& error);
/// Plays and reports. 0 when every game kept every rule, 1 when one broke (each is printed with its
/// level, seed and moves) or no limit reaches the tuned win rate, 2 for a level that does not exist
/// or a file that holds no playable level (its faults printed as FILE:LINE: message).
int RunSim(const SimOptions& options, std::ostream& out, std::ostream& err);
/// The command word: parses, then runs.
int SimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// The seed of game `game` of a run seeded `seed`: game 0 plays `seed` itself, so any game replays
/// alone with `--games 1 --seed` of its own seed.
uint64_t SimGameSeed(uint64_t seed, int game);

}  // namespace tessera
