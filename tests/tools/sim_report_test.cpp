/*
 * Checks the figures of a level's report and the text made from them. Results go one at a time
 * into a LevelTally, whose Report gives the LevelReport that the JSON, table and Markdown writers
 * all take. The win rate's interval is tested by itself.
 */
#include "tools/sim_report.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tessera {
namespace {

TEST(SimReport, WinRateIntervalIsWilsonsAt95Percent) {
    struct Case {
        int wins, games;
        double low, high;
    };
    // With no games played the interval is the whole range from 0 to 1, not a division by zero.
    for (const Case& c : {Case{0, 10, 0.0, 0.2775}, Case{10, 10, 0.7225, 1.0}, Case{5, 10, 0.2366, 0.7634},
                          Case{180, 200, 0.8506, 0.9343}, Case{0, 0, 0.0, 1.0}}) {
        const auto [low, high] = WinRateInterval(c.wins, c.games);
        EXPECT_NEAR(low, c.low, 5e-4) << c.wins << "/" << c.games;
        EXPECT_NEAR(high, c.high, 5e-4) << c.wins << "/" << c.games;
    }
}

TEST(SimReport, SumsStarsScoresAndWhatWasLeftOnAWin) {
    std::vector<SimGameResult> games(3);
    games[0] = {.won = true, .stars = 2, .score = 1000, .leftOnWin = 5, .movesMade = 15, .wallSeconds = 0.02};
    games[1] = {.won = true, .stars = 3, .score = 2000, .leftOnWin = 1, .movesMade = 19, .wallSeconds = 0.04};
    games[2] = {.won = false, .score = 300, .movesMade = 20, .wallSeconds = 0.03, .violation = "it broke"};
    LevelTally tally;
    for (const SimGameResult& game : games) tally.Add(game);
    const LevelReport r = tally.Report(7, LIMIT::MOVES);
    EXPECT_EQ(r.games, 3);
    EXPECT_EQ(r.wins, 2);
    // Indexed by stars: the lost game counts under 0, the wins under 2 and 3.
    EXPECT_EQ(r.stars, (std::array<int, 4>{1, 0, 1, 1}));
    EXPECT_DOUBLE_EQ(r.meanScore, 1100);
    // Only wins count here, (5 + 1) / 2 = 3, while the score is averaged over all three games:
    // 3300 / 3 = 1100.
    EXPECT_DOUBLE_EQ(r.meanLeftOnWin, 3);
    EXPECT_DOUBLE_EQ(r.meanMoves, 18);
    EXPECT_NEAR(r.msPerGame, 30, 1e-9);
    EXPECT_EQ(r.broken, 1);

    const std::string json = ReportJson(r, "greedy", 42);
    // The first 74 characters end at 0.666, so the test does not depend on how many digits of 2/3
    // follow or how they are rounded.
    EXPECT_EQ(json.substr(0, 74), R"({"level":7,"policy":"greedy","seed":42,"games":3,"wins":2,"win_rate":0.666)");
    std::ostringstream table, markdown;
    PrintTableRow(table, r);
    PrintMarkdownRow(markdown, r);
    // The table row ends with the milliseconds per game, which the Markdown row leaves out.
    EXPECT_EQ(table.str(), "    7      3   66.7     20.8-93.9         1/0/1/1       1100    3.0 mv      1     30.0\n");
    EXPECT_EQ(markdown.str(), "| 7 | 3 | 66.7 | 20.8–93.9 | 1/0/1/1 | 1100 | 3.0 mv | 1 |\n");
}

}  // namespace
}  // namespace tessera
