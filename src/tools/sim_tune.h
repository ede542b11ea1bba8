#pragma once
// The search behind `tessera sim --tune-limit`: the move or time limit at which the bot wins a
// chosen share of a level's games.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "tools/sim_report.h"

namespace tessera {

/// The win rates, in percent, a limit can be searched for: a rate of 0 or 100 has no smallest limit
/// a batch could tell apart.
inline constexpr int kFewestTunePercent = 1;
inline constexpr int kMostTunePercent = 99;

/// One limit tried and how its games went.
struct TuneStep {
    int32_t limit = 0;
    LevelReport report;
};

struct TuneResult {
    std::vector<TuneStep> steps;  ///< in the order they were played, each limit once
    /// The smallest limit whose win rate reaches the target; none when even the largest limit falls
    /// short, or when a batch could not be played.
    std::optional<int32_t> offer;
    bool played = true;  ///< false when `play` gave up on a batch
};

/// How `play` answers for one limit: that limit's games, or nothing when they could not be played.
using PlayAtLimit = std::function<std::optional<LevelReport>(int32_t limit)>;

/// Searches limits 1 to kMaxLimit for the smallest whose win rate is at least `target` (0 to 1):
/// from `start`, doubles or halves until the target lies between two limits tried, then bisects
/// until they are neighbours. It takes the win rate never to fall as the limit grows, which holds
/// when every batch plays the same seeds: a game won within a limit is won the same way within a
/// larger one.
TuneResult TuneLimit(int32_t start, double target, const PlayAtLimit& play);

}  // namespace tessera
