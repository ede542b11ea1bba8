/*
 * Plays a batch of greedy games on one level's settings and tallies them into a report. The
 * sandbox is shared state: each estimate writes its level text there before any game starts, and
 * the games then read that folder. The limit search repeats the estimate with only the limit
 * changed, so the sandbox is left holding the last limit tried.
 */
#include "tools/sim_estimate.h"

#include "tools/level_folder.h"
#include "tools/sim_command.h"
#include "tools/sim_workers.h"

namespace tessera {

std::optional<LevelReport> EstimateLevel(const LevelSandbox& sandbox, const EstimateSetup& setup,
                                         const LevelSettings& settings, const EstimateProgress& progress,
                                         std::string& error) {
    if (!sandbox.SetLevelText(WriteLevelText(settings), error)) return std::nullopt;
    const size_t total = size_t(setup.games);
    // Seeds depend only on the game's index, so every limit tried faces the same seeds.
    const auto setupOf = [&](size_t game) {
        return SimGameSetup{setup.assetRoot, setup.level, SimGameSeed(setup.seed, int(game)), SimPolicy::Greedy, true,
                            sandbox.folder()};
    };
    LevelTally tally;
    size_t done = 0;
    if (progress) progress(settings.Limit, 0, total);
    const bool played = PlaySimGames(total, setupOf, setup.jobs,
                                     [&](size_t, SimGameResult result) {
                                         // Progress counts results received, not the game index,
                                         // which is ignored here.
                                         tally.Add(result);
                                         if (progress) progress(settings.Limit, ++done, total);
                                     },
                                     error);
    if (!played) return std::nullopt;
    return tally.Report(setup.level, settings.limitType);
}

TuneResult TuneLevelLimit(const LevelSandbox& sandbox, const EstimateSetup& setup, const LevelSettings& settings,
                          double target, const EstimateProgress& progress, std::string& error) {
    return TuneLimit(settings.Limit, target, [&](int32_t limit) {
        // A copy, so the caller's settings keep their own limit.
        LevelSettings tried = settings;
        tried.Limit = limit;
        return EstimateLevel(sandbox, setup, tried, progress, error);
    });
}

}  // namespace tessera
