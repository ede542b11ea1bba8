#include "tools/play_command.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(PlayOptions, TheDeveloperKeysAreOnlyForWhoAsksForThem) {
    PlayOptions options;
    std::string error;
    ASSERT_TRUE(ParsePlayOptions({"--seed", "4"}, options, error)) << error;
    EXPECT_FALSE(options.developer) << "a player's game";
    ASSERT_TRUE(ParsePlayOptions({"--developer", "--size", "360x640"}, options, error)) << error;
    EXPECT_TRUE(options.developer);
    EXPECT_EQ(options.width, 360);
}

}  // namespace
}  // namespace tessera
