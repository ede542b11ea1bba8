#include "tools/sim_tune.h"

#include <gtest/gtest.h>

#include <cmath>

#include "board/level_file.h"
#include "platform/file_read.h"
#include "tools/level_folder.h"
#include "tools/sim_game.h"

namespace tessera {
namespace {

/// 100 games at each limit, won at the rate `curve` gives; every limit asked for is noted.
struct FakeLevel {
    std::function<double(int32_t)> curve;
    std::vector<int32_t> asked;

    std::optional<LevelReport> operator()(int32_t limit) {
        asked.push_back(limit);
        return LevelReport{.games = 100, .wins = int(std::lround(100 * curve(limit)))};
    }
};

TEST(TuneLimit, OffersTheFewestLimitThatReachesTheRate) {
    struct Case {
        int32_t start;
        double target;
        std::function<double(int32_t)> curve;
        int32_t offer;
    };
    const auto rising = [](int32_t limit) { return std::min(1.0, limit / 40.0); };  // 1 % a limit step of 0.4
    const Case cases[] = {
        {20, 0.6, rising, 24},     // below the start
        {10, 0.6, rising, 24},     // above the start, found by doubling
        {24, 0.6, rising, 24},     // at the start
        {500, 0.5, rising, 20},    // far above
        {1, 0.9, rising, 36},
        {kMaxLimit, 0.01, [](int32_t) { return 1.0; }, 1},  // every limit reaches it
        {3, 0.5, [](int32_t limit) { return limit >= 998 ? 1.0 : 0.0; }, 998},
        {-5, 0.5, [](int32_t limit) { return limit >= 2 ? 1.0 : 0.0; }, 2},  // a start out of range is clamped
    };
    for (const Case& c : cases) {
        FakeLevel level{c.curve};
        const TuneResult result = TuneLimit(c.start, c.target, std::ref(level));
        ASSERT_TRUE(result.played);
        EXPECT_EQ(result.offer, c.offer) << "start " << c.start << ", target " << c.target;
        // Every limit is played once, and a bisection over 999 limits needs few of them.
        std::vector<int32_t> sorted = level.asked;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "start " << c.start;
        EXPECT_LE(level.asked.size(), 22u) << "start " << c.start;
        EXPECT_EQ(result.steps.size(), level.asked.size());
        EXPECT_EQ(result.steps.front().limit, std::clamp(c.start, int32_t(1), kMaxLimit));
    }
}

TEST(TuneLimit, SaysWhenNoLimitReachesTheRate) {
    FakeLevel level{[](int32_t) { return 0.3; }};
    const TuneResult result = TuneLimit(30, 0.5, std::ref(level));
    EXPECT_TRUE(result.played);
    EXPECT_FALSE(result.offer);
    EXPECT_EQ(level.asked, (std::vector<int32_t>{30, 60, 120, 240, 480, 960, kMaxLimit}));
}

TEST(TuneLimit, StopsAtABatchThatCannotBePlayed) {
    int calls = 0;
    const TuneResult result = TuneLimit(30, 0.5, [&](int32_t limit) -> std::optional<LevelReport> {
        if (++calls == 3) return std::nullopt;
        return LevelReport{.games = 10, .wins = limit >= 20 ? 10 : 0};
    });
    EXPECT_FALSE(result.played);
    EXPECT_FALSE(result.offer);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(result.steps.size(), 2u);
}

// What the search takes for granted, on the real game: with the same seed, a level with more moves
// plays the same game until the fewer moves would have run out, so a game won within a limit is won
// within any larger one.
TEST(TuneLimit, MoreMovesBeginTheSameGame) {
    const FileRead file = ReadRegularFile(TESSERA_TEST_DATA "/tools/levels/small_score.txt", 1 << 16);
    ASSERT_TRUE(file.ok()) << file.problem;
    LevelSettings settings;
    ASSERT_TRUE(LoadPlayableLevel(settings, file.bytes));
    std::string error;
    const auto sandbox = LevelSandbox::Make(TESSERA_SOURCE_ASSETS "/levels", 2, file.bytes, error);
    ASSERT_TRUE(sandbox) << error;
    const auto play = [&](int32_t limit, uint64_t seed) {
        settings.Limit = limit;
        EXPECT_TRUE(sandbox->SetLevelText(WriteLevelText(settings), error)) << error;
        return PlaySimGame({.assetRoot = TESSERA_SOURCE_ASSETS, .level = 2, .seed = seed, .levels = sandbox->folder()});
    };
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        const SimGameResult fewer = play(6, seed), more = play(11, seed);
        ASSERT_EQ(fewer.violation, "");
        ASSERT_EQ(more.violation, "");
        ASSERT_EQ(fewer.moves.size(), 6u) << "seed " << seed;
        ASSERT_EQ(more.moves.size(), 11u) << "seed " << seed;
        for (size_t i = 0; i < fewer.moves.size(); ++i)
            EXPECT_EQ(more.moves[i].Text(), fewer.moves[i].Text()) << "seed " << seed << ", move " << i;
        EXPECT_TRUE(!fewer.won || more.won) << "seed " << seed;
    }
}

}  // namespace
}  // namespace tessera
