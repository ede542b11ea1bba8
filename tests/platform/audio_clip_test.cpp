/*
 * Checks that compacting a clip replaces its float samples with 16-bit ones and keeps its frame
 * count and length.
 */
#include "platform/audio_clip.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(AudioClip, CompactingKeepsTheSoundInSixteenBitsAndLetsTheFloatsGo) {
    AudioClip clip{"tone", 44100, std::vector<float>(44100, 0.5f)};
    clip.samples[1] = -2;  // beyond full scale: clamped
    clip.Compact();
    EXPECT_EQ(clip.samples.capacity(), 0u) << "the float samples' memory is handed back";
    ASSERT_EQ(clip.frames(), 44100u);
    // Full scale is 32767: 0.5 gives 16383.5, rounded to 16384, and -2 is clamped to -1, giving
    // -32767.
    EXPECT_EQ(clip.pcm[0], 16384);
    EXPECT_EQ(clip.pcm[1], -32767);
    EXPECT_FLOAT_EQ(clip.length(), 1.0f);
}

}  // namespace
}  // namespace tessera
