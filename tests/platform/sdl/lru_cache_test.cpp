#include "platform/sdl/lru_cache.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(LruCache, KeepsTheBudgetWithoutDroppingWhatTheLastFramesUsed) {
    LruCache<int> cache(100, /*costBudget=*/10);
    cache.Insert("old", 1, 6);
    cache.Tick();
    cache.Tick();
    // "old" was last used two frames ago: a newcomer over the budget pushes it out.
    cache.Insert("new", 2, 6);
    EXPECT_EQ(cache.Find("old"), nullptr);
    EXPECT_EQ(cache.cost(), 6u);

    // A frame that needs more than the budget keeps all of it, and so does the frame after it: a
    // screen larger than the budget is not made again every frame.
    cache.Insert("more", 3, 6);
    EXPECT_NE(cache.Find("new"), nullptr);
    EXPECT_EQ(cache.cost(), 12u);
    cache.Tick();
    cache.Insert("again", 4, 1);
    EXPECT_NE(cache.Find("new"), nullptr);
    EXPECT_NE(cache.Find("more"), nullptr);
    EXPECT_EQ(cache.size(), 3u);
}

TEST(LruCache, MakesRoomBeforeANewEntryIsMade) {
    LruCache<int> cache(100, /*costBudget=*/10);
    cache.Insert("map", 1, 8);
    cache.Tick();
    EXPECT_EQ(cache.MakeRoom(8), 0u) << "the last frame drew it: it stays";
    cache.Tick();
    EXPECT_EQ(cache.MakeRoom(8), 8u) << "the old screen goes before the new one is made, not after";
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.MakeRoom(20), 0u) << "nothing left to drop";

    // The frame that switches screens draws the old one last; once the next frame is drawn, only
    // what it drew needs keeping.
    cache.Insert("map", 1, 8);
    cache.Tick();
    cache.Insert("level", 2, 1);
    EXPECT_EQ(cache.MakeRoom(8), 0u) << "mid-frame the map may still be drawn";
    EXPECT_EQ(cache.MakeRoom(8, /*roundDone=*/true), 8u);
    EXPECT_NE(cache.Find("level"), nullptr);
}

TEST(LruCache, ForgetsWhatNoFrameUsedForAWhile) {
    LruCache<int> cache(100);
    cache.Insert("shown", 1);
    cache.Insert("left behind", 2);
    for (int frame = 0; frame < 5; ++frame) {
        cache.Tick(/*maxIdle=*/3);
        ASSERT_NE(cache.Find("shown"), nullptr) << frame;
    }
    EXPECT_EQ(cache.Find("left behind"), nullptr);
    EXPECT_EQ(cache.size(), 1u);
}

}  // namespace
}  // namespace tessera
