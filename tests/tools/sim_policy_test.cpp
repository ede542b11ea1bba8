#include "tools/sim_policy.h"

#include <algorithm>

#include "board/square.h"
#include "items/board_harness.h"
#include "items/swap_rule.h"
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

struct SwapListCase {
    const char* name;
    std::vector<std::string> cells;  ///< level cell codes, one string a row
    std::vector<std::string> pieces;
};

class SwapList : public testing::BoardHarness, public ::testing::WithParamInterface<SwapListCase> {};

// The bot spares itself the run search for swaps whose colours line up nothing; that drops no swap
// the game keeps for a run, a colour bomb or a pair of specials, and lets in none it refuses (an
// ingredient, a cage): the list is every neighbour pair the game's rule keeps, in board order.
TEST_P(SwapList, HoldsEveryNeighbourPairTheRuleKeeps) {
    const SwapListCase& c = GetParam();
    Build(testing::ItemsLevelText(c.cells));
    Place(c.pieces);
    std::vector<SimMove> kept;
    for (int row = 0; row < level->maxRows; ++row)
        for (int col = 0; col < level->maxCols; ++col)
            for (const SimMove& move : {SimMove{col, row, "right"}, SimMove{col, row, "down"}}) {
                Square* from = level->GetSquare(col, row);
                Square* to = level->GetSquare(col + (move.direction == "right"), row + (move.direction == "down"));
                if (from && to && from->item && WouldKeepSwap(*from, *to)) kept.push_back(move);
            }
    EXPECT_FALSE(kept.empty());
    EXPECT_EQ(AcceptedSwaps(*level), kept);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, SwapList,
    ::testing::Values(
        SwapListCase{"RunsByRowAndColumn", {"10 10 10 10", "10 10 10 10", "10 10 10 10", "10 10 10 10"},
                     {"1 1 2 1", "2 3 1 4", "3 2 4 3", "2 4 2 1"}},
        SwapListCase{"BombBesidePlainPieces", {"10 10 10 10", "10 10 10 10", "10 10 10 10"},
                     {"1 2 1 3", "B 1 3 2", "3 2 4 1"}},
        SwapListCase{"SpecialsSideBySide", {"10 10 10 10", "10 10 10 10", "10 10 10 10"},
                     {"1h 2v 3 4", "2 3p 4 1", "3 4 1 2"}},
        SwapListCase{"IngredientInALine", {"10 10 10 10", "10 10 10 10", "10 10 10 10"},
                     {"1 I1 1 2", "2 1 3 4", "3 4 2 1"}},
        SwapListCase{"CagedPieceAndHoles", {"10 10 10 10", "10 13 10 10", "10 10 00 10"},
                     {"1 2 1 3", "2 1 3 2", "3 1 # 1"}}),
    [](const auto& board) { return std::string(board.param.name); });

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
