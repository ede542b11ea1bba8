/*
 * Checks clip length: 50 samples at rate 100 give 0.5.
 */
#include <gtest/gtest.h>

#include "platform/audio_clip.h"

TEST(AudioClip, LengthFollowsSampleRate) {
    tessera::AudioClip clip{"x", 100, std::vector<float>(50)};
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);
}
