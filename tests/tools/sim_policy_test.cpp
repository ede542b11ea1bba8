/*
 * Checks the bot that picks moves against the game it plays. The list of accepted swaps is
 * compared with what the game does when they are made, and the two policies are then asked to
 * choose from that list. Both main tests lay the same board by hand, so the best move is known
 * beforehand.
 */
#include "tools/sim_policy.h"

#include <algorithm>

#include "level/game_fixture.h"
#include "platform/random.h"

namespace tessera {
namespace {

class SimPolicyTest : public testing::GameTest {
protected:
    void SetUp() override {
        Start();
        Open(1);
        ASSERT_EQ(game.Settle(), "");
    }
    // Level 1 is 6 x 6 in four colours. Moving the 0 at (2, 3) up makes a row of five; nothing is
    // matched yet.
    void FiveInARowBoard() {
        ASSERT_EQ(game.Board({{"1", "2", "3", "1", "2", "3"},
                              {"2", "3", "1", "2", "3", "1"},
                              {"0", "0", "1", "0", "0", "2"},
                              {"3", "1", "0", "2", "1", "3"},
                              {"1", "2", "3", "1", "2", "3"},
                              {"2", "3", "1", "2", "3", "1"}}),
                  "");
        ASSERT_EQ(game.Settle(), "");
    }
    // The game answers in text, so the count of moves charged so far is turned into a number.
    int Moves() { return std::stoi(Ask({"moves"})); }
};

// The bot's list of moves is the game's: each listed swap is kept and charged, and a swap left out
// is refused.
TEST_F(SimPolicyTest, AcceptedSwapsAreExactlyTheSwapsTheGameKeeps) {
    FiveInARowBoard();
    const std::vector<SimMove> moves = AcceptedSwaps(level());
    ASSERT_FALSE(moves.empty());
    // The same swap as moving the 0 up, named from the cell above it.
    EXPECT_NE(std::find(moves.begin(), moves.end(), SimMove{2, 2, "down"}), moves.end());
    // Exchanging the 1 and 2 in the top left corner lines up no three: column 0 would start 2, 2,
    // 0.
    const SimMove refused{0, 0, "right"};
    EXPECT_EQ(std::find(moves.begin(), moves.end(), refused), moves.end());
    ASSERT_EQ(game.Swap(refused.col, refused.row, refused.direction), "");
    ASSERT_EQ(game.Settle(), "");
    EXPECT_EQ(Moves(), 0);
    for (int played = 1; played <= 3; ++played) {
        // The list is made anew each round, because the last move has changed the board and old
        // entries may no longer match anything.
        const std::vector<SimMove> now = AcceptedSwaps(level());
        ASSERT_FALSE(now.empty());
        ASSERT_EQ(game.Swap(now.back().col, now.back().row, now.back().direction), "");
        ASSERT_EQ(game.Settle(), "");
        EXPECT_EQ(Moves(), played) << now.back().Text();
    }
}

TEST_F(SimPolicyTest, GreedyPlaysTheSwapThatDoesMostAndRandomAnyOfThem) {
    FiveInARowBoard();
    const std::vector<SimMove> moves = AcceptedSwaps(level());
    Random random(7);
    // Asked five times with the same generator, the greedy policy must give the same answer each
    // time.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ChooseMove(SimPolicy::Greedy, level(), moves, random), (SimMove{2, 2, "down"}));
    // The comparison is strict, so the first listed swap must score less than the row of five.
    EXPECT_GT(ScoreSwap(level(), {2, 2, "down"}), ScoreSwap(level(), moves.front()));
    bool other = false;
    // Stops at the first draw that is not the greedy choice. Fifty draws leave ample room for one
    // when the list has several moves.
    for (int i = 0; i < 50 && !other; ++i) other = !(ChooseMove(SimPolicy::Random, level(), moves, random) == SimMove{2, 2, "down"});
    EXPECT_TRUE(other);
    // Eleven characters are six one-character tokens and the five spaces between them, which is
    // the top row as it was laid.
    EXPECT_EQ(Ask({"board"}).substr(0, 11), "1 2 3 1 2 3");  // scoring left the board as it was
}

TEST(SimPolicyNames, ReadAndWritten) {
    EXPECT_EQ(ParseSimPolicy("random"), SimPolicy::Random);
    EXPECT_EQ(ParseSimPolicy("greedy"), SimPolicy::Greedy);
    // Names are matched with their case, and an unknown one gives no value instead of a default
    // policy.
    EXPECT_EQ(ParseSimPolicy("Greedy"), std::nullopt);
    EXPECT_EQ(SimPolicyName(SimPolicy::Greedy), "greedy");
}

}  // namespace
}  // namespace tessera
