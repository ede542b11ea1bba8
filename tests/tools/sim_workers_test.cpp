#include "tools/sim_workers.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(SimWorkers, AResultCrossesThePipeWhole) {
    SimGameResult sent{.won = true, .stars = 3, .score = 4321, .leftOnWin = 4, .movesMade = 16, .wallSeconds = 0.0125,
                       .violation = "a \"quoted\"\nline", .moves = {{1, 2, "right"}, {0, 5, "down"}}};
    const std::string line = EncodeSimResult(17, sent);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    size_t index = 0;
    SimGameResult got;
    ASSERT_TRUE(DecodeSimResult(line, index, got));
    EXPECT_EQ(index, 17u);
    EXPECT_EQ(got.won, sent.won);
    EXPECT_EQ(got.stars, sent.stars);
    EXPECT_EQ(got.score, sent.score);
    EXPECT_EQ(got.leftOnWin, sent.leftOnWin);
    EXPECT_EQ(got.movesMade, sent.movesMade);
    EXPECT_DOUBLE_EQ(got.wallSeconds, sent.wallSeconds);
    EXPECT_EQ(got.violation, sent.violation);
    EXPECT_EQ(got.moves, sent.moves);
    for (const char* broken : {"", "{", "[1,2]", R"({"i":1})", R"({"i":"x","won":true})"})
        EXPECT_FALSE(DecodeSimResult(broken, index, got)) << broken;
}

// A run of a million games a level once set up every game and made room for every result before
// playing the first (9.9 GB in 25 s): each game is set up when its turn comes and its result handed
// on at once.
TEST(SimWorkers, GamesAreSetUpInTurnAndHandedOnAsTheyEnd) {
    const auto setupOf = [](std::vector<std::string>& calls) {
        return [&calls](size_t i) {
            calls.push_back("set up " + std::to_string(i));
            return SimGameSetup{.assetRoot = TESSERA_SOURCE_ASSETS,
                                .seed = 10 + i,
                                .levels = std::string(TESSERA_TEST_DATA) + "/scenarios/levels/tiny_six"};
        };
    };
    std::vector<std::string> calls;
    std::vector<SimGameResult> alone(3);
    std::string error;
    ASSERT_TRUE(PlaySimGames(3, setupOf(calls), 1,
                             [&](size_t i, SimGameResult result) {
                                 calls.push_back("took " + std::to_string(i));
                                 alone[i] = std::move(result);
                             },
                             error));
    EXPECT_EQ(calls, (std::vector<std::string>{"set up 0", "took 0", "set up 1", "took 1", "set up 2", "took 2"}));

    // Spread over workers, each game comes back once, the same as played alone.
    std::vector<int> taken(3);
    calls.clear();
    ASSERT_TRUE(PlaySimGames(3, setupOf(calls), 2,
                             [&](size_t i, SimGameResult result) {
                                 ++taken.at(i);
                                 EXPECT_EQ(result.score, alone[i].score) << i;
                                 EXPECT_EQ(result.moves.size(), alone[i].moves.size()) << i;
                             },
                             error))
        << error;
    EXPECT_EQ(taken, (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(calls.empty()) << "the workers set their games up themselves";
}

}  // namespace
}  // namespace tessera
