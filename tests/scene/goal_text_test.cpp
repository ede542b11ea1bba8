#include "scene/goal_text.h"

#include <gtest/gtest.h>

#include "level/level_manager.h"

namespace tessera {
namespace {

// What the pre-level windows say, read from the level as loaded: the board that counts blocks is
// not built yet, and every goal piece goes by its own name.
TEST(GoalText, SaysTheGoalAsThePlayerReadsIt) {
    struct Case {
        Target target;
        LIMIT limit;
        int32_t limitValue;
        std::array<int32_t, 2> counts;
        std::array<int32_t, 2> kinds;
        int blockCells;
        const char* said;
    } cases[] = {
        {Target::SCORE, LIMIT::MOVES, 20, {0, 0}, {0, 0}, 0, "Reach 480 points in 20 moves"},
        {Target::BLOCKS, LIMIT::MOVES, 22, {0, 0}, {0, 0}, 3, "Clear all 3 blocks in 22 moves"},
        {Target::BLOCKS, LIMIT::MOVES, 1, {0, 0}, {0, 0}, 1, "Clear the block in 1 move"},
        {Target::COLLECT, LIMIT::TIME, 80, {18, 18}, {1, 5}, 0, "Collect 18 red hearts and 18 blue drops in 80 seconds"},
        {Target::COLLECT, LIMIT::MOVES, 25, {1, 0}, {6, 0}, 0, "Collect 1 purple diamond in 25 moves"},
        {Target::INGREDIENT, LIMIT::MOVES, 30, {2, 1}, {1, 2}, 0,
         "Bring 2 acorns and 1 cherry pair down to the bottom in 30 moves"},
    };
    for (const Case& c : cases) {
        LevelManager level;
        level.target = c.target;
        level.limitType = c.limit;
        level.Limit = c.limitValue;
        level.star1 = 480;
        level.ingrCountTarget = c.counts;
        for (size_t i = 0; i < 2; ++i) {
            level.collectItems[i] = CollectItems(c.kinds[i]);
            level.ingrTarget[i] = Ingredients(c.kinds[i]);
        }
        level.levelSquaresFile.assign(9, SquareBlocks{});
        for (int i = 0; i < c.blockCells; ++i) level.levelSquaresFile[size_t(i)].block = SquareTypes::BLOCK;
        EXPECT_EQ(GoalText(level), c.said);
    }
}

}  // namespace
}  // namespace tessera
