#pragma once
// How hard a level plays, asked about one level that is not shipped (the editor's draft): its greedy
// games played exactly as `tessera sim --file` plays them, and the limit search of --tune-limit, each
// reporting its progress as it goes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "board/level_file.h"
#include "tools/sim_report.h"
#include "tools/sim_tune.h"

namespace tessera {

class LevelSandbox;

struct EstimateSetup {
    std::filesystem::path assetRoot;
    int level = 0;     ///< the number the level plays as among the shipped ones (its sandbox's)
    int games = 200;   ///< games a limit
    uint64_t seed = 1; ///< game g plays seed + g, as in `tessera sim`
    int jobs = 1;      ///< worker processes
};

/// Games played of the batch under way, and how many it has; `limit` is the limit being tried.
using EstimateProgress = std::function<void(int32_t limit, size_t done, size_t total)>;

/// Plays the level `settings` hold, written into `sandbox` first, and tallies it as `tessera sim
/// --file` does. Nothing, with `error` set, when it could not be written or a worker died.
std::optional<LevelReport> EstimateLevel(const LevelSandbox& sandbox, const EstimateSetup& setup,
                                         const LevelSettings& settings, const EstimateProgress& progress,
                                         std::string& error);

/// Searches the limit at which the greedy bot wins `target` (0 to 1) of the games, from the level's
/// own limit, as `tessera sim --tune-limit` does; `error` says why a batch could not be played.
TuneResult TuneLevelLimit(const LevelSandbox& sandbox, const EstimateSetup& setup, const LevelSettings& settings,
                          double target, const EstimateProgress& progress, std::string& error);

}  // namespace tessera
