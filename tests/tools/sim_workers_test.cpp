/*
 * Turns one simulated game's result into a line of text and back, and checks that its fields
 * survive and that malformed lines are refused.
 */
#include "tools/sim_workers.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(SimWorkers, AResultCrossesThePipeWhole) {
    // The violation holds quotes and a line break, which must be escaped for the result to stay on
    // one line.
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
    // Cut-off JSON, an array, a result with only its index and an index of the wrong type must
    // each fail.
    for (const char* broken : {"", "{", "[1,2]", R"({"i":1})", R"({"i":"x","won":true})"})
        EXPECT_FALSE(DecodeSimResult(broken, index, got)) << broken;
}

}  // namespace
}  // namespace tessera
