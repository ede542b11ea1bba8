/*
 * Checks two rules that depend only on the numbers passed in: the map camera's size for a screen
 * shape and whether the rate prompt is due.
 */
#include "level/flow_rules.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(MapOrthographicSize, ByScreenShape) {
    struct Case {
        int w, h;
        float size;
    };
    const Case cases[] = {
        {1080, 1920, 7.0f},  // 1.78
        {1080, 2340, 5.3f},  // 2.17: no match, default
        {800, 1280, 6.9f},   // 1.6
        {640, 960, 5.9f},    // 1.5
        {768, 1024, 5.25f},  // 1.33
        {480, 800, 6.6f},    // 1.67
        {1024, 1280, 4.9f},  // 1.25
        {0, 1280, 5.3f},
        {200, 333, 5.3f},    // 1.665 rounds to 1.66 (half to even), not 1.67
        {200, 335, 5.3f},    // 1.675 rounds to 1.68
    };
    for (const Case& k : cases) EXPECT_FLOAT_EQ(MapOrthographicSize(k.w, k.h), k.size) << k.w << "x" << k.h;
}

TEST(RatePrompt, EveryNthLevelUntilRated) {
    for (int counter = 0; counter <= 9; ++counter)
        EXPECT_EQ(IsRatePromptDue(counter, 3, 0), counter == 3 || counter == 6 || counter == 9) << counter;
    EXPECT_FALSE(IsRatePromptDue(3, 3, 1));
    // A period of zero means never due, so the rule must not divide by it; a period of one makes
    // the very first level due.
    EXPECT_FALSE(IsRatePromptDue(3, 0, 0));
    EXPECT_TRUE(IsRatePromptDue(1, 1, 0));
}

}  // namespace
}  // namespace tessera
