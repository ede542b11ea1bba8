// Every shipped level played through the hint finder's moves, as a player who always takes the
// hint would: every hint is accepted, every board comes to rest with whole pieces and no ready
// run, and a long game keeps the heap flat. ./test runs a short soak; TESSERA_SOAK_MOVES and
// TESSERA_SOAK_SEEDS (per level) and TESSERA_SOAK_HEAP_MOVES (the long game) make it as long as
// wanted, e.g. TESSERA_SOAK_SEEDS=20 TESSERA_SOAK_HEAP_MOVES=5000 tessera_tests --gtest_filter='Soak*'.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "level/play_harness.h"
#include "platform/engine.h"

namespace tessera::testing {
namespace {

int Setting(const char* name, int fallback) {
    const char* text = std::getenv(name);
    const int value = text ? std::atoi(text) : 0;
    return value > 0 ? value : fallback;
}

class Soak : public ::testing::TestWithParam<int> {};

TEST_P(Soak, HintMovesPlayCleanlyToTheLevelsEnd) {
    const int number = GetParam();
    if (number > ShippedLevelCount()) GTEST_SKIP() << "the game ships fewer levels";
    const int seeds = Setting("TESSERA_SOAK_SEEDS", 1), moves = Setting("TESSERA_SOAK_MOVES", 10);
    for (int seed = 1; seed <= seeds; ++seed) {
        const std::string where = "level " + std::to_string(number) + " seed " + std::to_string(seed);
        ScenarioGame game(TESSERA_SOURCE_ASSETS);
        ASSERT_EQ(OpenShippedLevel(game, number, uint64_t(seed) + 100), "") << where;
        const HintPlay play = PlayHintMoves(game, moves, false);
        EXPECT_EQ(play.fault, "") << where;
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, Soak, ::testing::Range(1, 61));

TEST(SoakHeap, ALongGameOnOneLevelKeepsTheHeapFlat) {
    const int moves = Setting("TESSERA_SOAK_HEAP_MOVES", 300);
    ScenarioGame game(TESSERA_SOURCE_ASSETS);
    ASSERT_EQ(OpenShippedLevel(game, 2, 7), "");
    // The first moves fill the pools and caches a game keeps for good.
    const int warmUp = 100;
    size_t warm = 0;
    const HintPlay play = PlayHintMoves(game, warmUp + moves, true, [&](int move) {
        if (move == warmUp) warm = LiveHeapBytes();
    });
    ASSERT_EQ(play.fault, "");
    const double perMove = (double(LiveHeapBytes()) - double(warm)) / moves;
    std::printf("live heap after %d moves: %zu bytes; %.0f bytes a move over the last %d\n", play.moves,
                LiveHeapBytes(), perMove, moves);
    // A game that keeps something of every move grows by kilobytes a move; a flat one stays
    // within the noise of what is alive at the moment of counting.
    EXPECT_LT(perMove, 100) << "the heap grows by " << perMove << " bytes a move";
}

}  // namespace
}  // namespace tessera::testing
