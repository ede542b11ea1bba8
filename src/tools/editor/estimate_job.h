#pragma once
// "Estimate" and "Tune" in the editor: the draft's greedy games, or the search of its limit, played
// by worker processes in the background while the window keeps drawing, with what they have done
// so far and, at the end, the figures `tessera sim --file` gives for the same seed.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/level_file.h"
#include "tools/sim_estimate.h"

namespace tessera {

class BackgroundJob;
class LevelSandbox;

/// What the editor shows of an estimate or a tune, under way or done.
struct EstimateView {
    bool running = false;
    double progress = 0;  ///< 0 to 1, of the batch being played
    std::string status;   ///< one line: what is being played, or what came of it
    /// The estimate's figures, or those of the limit a tune offers.
    std::optional<LevelReport> report;
    std::optional<int32_t> offer;  ///< the limit a tune found
    double seconds = 0;            ///< how long it took, once done
};

class EstimateJob {
public:
    /// Starts playing the level `settings` hold, or searching its limit for a win rate of
    /// `tunePercent` when one is given. Null, with `error` set, when it cannot start.
    static std::unique_ptr<EstimateJob> Start(const EstimateSetup& setup, const LevelSettings& settings,
                                              std::optional<int> tunePercent, std::string& error);
    ~EstimateJob();
    EstimateJob(const EstimateJob&) = delete;
    EstimateJob& operator=(const EstimateJob&) = delete;

    /// Takes what the workers have said since the last call, without waiting.
    void Poll();
    /// Stops the games now; the view says so.
    void Cancel();
    const EstimateView& view() const { return view_; }

private:
    EstimateJob() = default;
    void Take(const std::string& line);

    std::unique_ptr<LevelSandbox> sandbox_;
    std::unique_ptr<BackgroundJob> job_;
    LIMIT limitType_ = LIMIT::MOVES;
    int level_ = 0;
    bool tuning_ = false;
    int batches_ = 0;
    std::vector<TuneStep> steps_;  ///< a tune's limits tried, which come before its offer
    std::chrono::steady_clock::time_point began_;
    EstimateView view_;
};

/// The figures of `report` in one line: win rate with its 95 % interval, the star split and what
/// is left on a win.
std::string DescribeEstimate(const LevelReport& report);

}  // namespace tessera
