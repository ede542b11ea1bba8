#include "tools/editor/estimate_job.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/file_read.h"
#include "tools/cli.h"
#include "tools/level_folder.h"

namespace tessera {
namespace {

const std::string kLevelFile = std::string(TESSERA_TEST_DATA) + "/tools/levels/small_score.txt";

LevelSettings FixtureLevel() {
    LevelSettings settings;
    EXPECT_TRUE(LoadPlayableLevel(settings, ReadRegularFile(kLevelFile, 1 << 16).bytes));
    return settings;
}

EstimateSetup GamesOf(int games, uint64_t seed) {
    const std::filesystem::path assets = TESSERA_SOURCE_ASSETS;
    return {assets, NextFreeLevelNumber(assets / "levels"), games, seed, 2};
}

/// Polls until the job is done, as the window does once a frame.
void Finish(EstimateJob& job) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(50);
    while (job.view().running && std::chrono::steady_clock::now() < give_up) {
        job.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The editor's estimate plays the draft as `tessera sim --file` plays the same level: the same
// figures for the same seed.
TEST(EstimateJob, GivesTheFiguresOfSimForTheSameSeed) {
    std::string error;
    auto job = EstimateJob::Start(GamesOf(6, 5), FixtureLevel(), std::nullopt, error);
    ASSERT_TRUE(job) << error;
    Finish(*job);
    ASSERT_TRUE(job->view().report) << job->view().status;
    EXPECT_EQ(job->view().progress, 1);

    std::ostringstream out, err;
    ASSERT_EQ(RunCommandLine({"sim", "--file", kLevelFile, "--games", "6", "--seed", "5", "--jobs", "3", "--json"}, out, err), 0)
        << err.str();
    const nlohmann::json sim = nlohmann::json::parse(out.str());
    const LevelReport& mine = *job->view().report;
    EXPECT_EQ(mine.level, sim["level"]);
    EXPECT_EQ(mine.games, sim["games"]);
    EXPECT_EQ(mine.wins, sim["wins"]);
    EXPECT_EQ(mine.stars, (sim["stars"].get<std::array<int, 4>>()));
    EXPECT_DOUBLE_EQ(mine.meanScore, sim["mean_score"].get<double>());
    EXPECT_DOUBLE_EQ(mine.meanLeftOnWin, sim["mean_left_on_win"].get<double>());
    EXPECT_DOUBLE_EQ(mine.meanMoves, sim["mean_moves"].get<double>());
    EXPECT_EQ(job->view().status, DescribeEstimate(mine));
}

// Cancel ends the games at once, and the level folder they played from goes with the job.
TEST(EstimateJob, CancelStopsTheGamesAtOnce) {
    std::string error;
    auto job = EstimateJob::Start(GamesOf(100000, 1), FixtureLevel(), 50, error);
    ASSERT_TRUE(job) << error;
    job->Poll();
    const auto before = std::chrono::steady_clock::now();
    job->Cancel();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
    EXPECT_FALSE(job->view().running);
    EXPECT_EQ(job->view().status, "Cancelled.");
    job->Poll();
    EXPECT_EQ(job->view().status, "Cancelled.");
}

// A tune reports the limit it offers with that limit's figures.
TEST(EstimateJob, TuneOffersALimitWithItsFigures) {
    std::string error;
    auto job = EstimateJob::Start(GamesOf(8, 1), FixtureLevel(), 50, error);
    ASSERT_TRUE(job) << error;
    Finish(*job);
    ASSERT_TRUE(job->view().offer) << job->view().status;
    ASSERT_TRUE(job->view().report);
    EXPECT_GE(job->view().report->winRate(), 0.5);
    EXPECT_EQ(job->view().status.rfind("LIMIT " + std::to_string(*job->view().offer) + ": Wins ", 0), 0u)
        << job->view().status;
}

}  // namespace
}  // namespace tessera
