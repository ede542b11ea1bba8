// The headless stand-in for the speakers: what it tells of the sounds asked for.
#include "platform/audio.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(SilentAudioDevice, CountsEveryPlayButKeepsOnlyTheLatestInOrder) {
    SilentAudioDevice device;
    const AudioClip swish{"swish", 44100, {0.0f}}, music{"music", 44100, {0.0f}};
    const int channel = device.OpenChannel();
    device.Play(channel, music, true, 0.5f);
    // A long game: far more plays than are kept.
    const int plays = int(SilentAudioDevice::kKeptPlays) * 50;
    for (int i = 0; i < plays; ++i) device.PlayOneShot(swish, float(i) / float(plays));
    device.Play(channel, music, false, 1.0f);

    EXPECT_EQ(device.PlayCount("swish"), plays);
    EXPECT_EQ(device.PlayCount("music"), 2);
    EXPECT_EQ(device.PlayCount("never"), 0);
    ASSERT_EQ(device.played().size(), SilentAudioDevice::kKeptPlays) << "the record grows with the game";
    EXPECT_EQ(device.played().back().clip, "music");
    EXPECT_FALSE(device.played().back().loop);
    const auto& lastSwish = device.played()[SilentAudioDevice::kKeptPlays - 2];
    EXPECT_EQ(lastSwish.clip, "swish");
    EXPECT_FLOAT_EQ(lastSwish.volume, float(plays - 1) / float(plays));
}

}  // namespace
}  // namespace tessera
