#include "scene/goal_text.h"

#include <gtest/gtest.h>

#include "level/level_manager.h"

namespace tessera {
namespace {

// What the pre-level windows say, read from the level as loaded: the board that counts blocks is
// not built yet, and every goal piece goes by its own name.
TEST(GoalText, SaysTheGoalAsThePlayerReadsIt) {
    // The kinds are read according to the target: 1 stands for red hearts when collecting and for
    // acorns as an ingredient. A count of 0, as in {1, 0}, leaves the second item out of the
    // sentence.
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
        // Nine empty squares, of which the first blockCells get a block: 3 must read "all 3
        // blocks", while 1 must read "the block".
        level.levelSquaresFile.assign(9, SquareBlocks{});
        for (int i = 0; i < c.blockCells; ++i) level.levelSquaresFile[size_t(i)].block = SquareTypes::BLOCK;
        EXPECT_EQ(GoalText(level), c.said);
    }
}

// What the level-failed window says: the goal as the level began (after its two slots of one kind
// were merged) against what is left of it now.
TEST(GoalText, SaysHowFarThePlayerGotTowardsTheGoalAsItBegan) {
    struct Case {
        Target target;
        std::array<int32_t, 2> atStart, left;
        std::array<int32_t, 2> kinds;
        int32_t blocksAtStart, blocksLeft, score;
        const char* aim;
        const char* got;
    } cases[] = {
        {Target::COLLECT, {18, 0}, {6, 0}, {1, 0}, 0, 0, 0, "Collect 18 red hearts", "12 of 18 red hearts"},
        // A slot collected beyond its count shows none left, not a negative share.
        {Target::COLLECT, {10, 5}, {-2, 5}, {2, 5}, 0, 0, 0, "Collect 10 orange orbs and 5 blue drops",
         "10 of 10 orange orbs and 0 of 5 blue drops"},
        {Target::INGREDIENT, {1, 0}, {1, 0}, {2, 0}, 0, 0, 0, "Bring 1 cherry pair down to the bottom",
         "0 of 1 cherry pair"},
        // Blocks counted as the board began, not as the file lists them: a growing block adds some.
        {Target::BLOCKS, {0, 0}, {0, 0}, {0, 0}, 12, 7, 0, "Clear all 12 blocks", "5 of 12 blocks cleared"},
        {Target::SCORE, {0, 0}, {0, 0}, {0, 0}, 0, 0, 300, "Reach 480 points", "300 of 480 points"},
        {Target::SCORE, {0, 0}, {0, 0}, {0, 0}, 0, 0, 520, "Reach 480 points", "520 points, 480 needed"},
    };
    for (const Case& c : cases) {
        LevelManager level;
        level.target = c.target;
        level.star1 = 480;
        level.goalCountsAtStart = c.atStart;
        level.ingrCountTarget = c.left;
        for (size_t i = 0; i < 2; ++i) {
            level.collectItems[i] = CollectItems(c.kinds[i]);
            level.ingrTarget[i] = Ingredients(c.kinds[i]);
        }
        level.blockLayersAtStart = c.blocksAtStart;
        level.targetBlocks = c.blocksLeft;
        LevelManager::Score = c.score;
        EXPECT_EQ(GoalAimText(level), c.aim);
        EXPECT_EQ(GoalProgressText(level), c.got);
    }
    LevelManager::Score = 0;
}

}  // namespace
}  // namespace tessera
