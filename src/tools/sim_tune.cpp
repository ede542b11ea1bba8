#include "tools/sim_tune.h"

#include <algorithm>

#include "board/level_file.h"

namespace tessera {

TuneResult TuneLimit(int32_t start, double target, const PlayAtLimit& play) {
    TuneResult result;
    // Whether `limit` reaches the target; nothing once a batch has failed.
    const auto reaches = [&](int32_t limit) -> std::optional<bool> {
        for (const TuneStep& step : result.steps)
            if (step.limit == limit) return step.report.winRate() >= target;
        const std::optional<LevelReport> report = play(limit);
        if (!report) return std::nullopt;
        result.steps.push_back({limit, *report});
        return report->winRate() >= target;
    };
    // `low` falls short of the target (0 while no limit tried does), `high` reaches it.
    int32_t low = 0, high = std::clamp(start, int32_t(1), kMaxLimit);
    std::optional<bool> ok = reaches(high);
    while (ok == false && high < kMaxLimit) {
        low = high;
        high = std::min(2 * high, kMaxLimit);
        ok = reaches(high);
    }
    // Halving while the limits still reach it, then bisecting between the two sides.
    while (ok == true && high - low > 1) {
        const int32_t next = low == 0 ? high / 2 : low + (high - low) / 2;
        const std::optional<bool> nextReaches = reaches(next);
        if (!nextReaches) ok = std::nullopt;
        else (*nextReaches ? high : low) = next;
    }
    result.played = ok.has_value();
    if (ok == true) result.offer = high;
    return result;
}

}  // namespace tessera
