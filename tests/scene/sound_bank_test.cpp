#include "scene/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/synth.h"

namespace tessera {
namespace {

// Every clip the game plays, written out here rather than taken from the bank, so a clip that goes
// missing or is misnamed fails.
const char* const kClipNames[] = {
    "click",         "swish_0",        "swish_1",
    "drop_0",        "drop_1",         "drop_2",
    "drop_3",        "alert",          "timeOut",
    "star_0",        "star_1",         "star_2",
    "gameOver_0",    "gameOver_1",     "cash",
    "destroy_0",     "destroy_1",      "destroy_2",
    "destroy_3",     "boostBomb",      "boostColorReplace",
    "explosion",     "getStarIngr",    "strippedExplosion",
    "complete_0",    "complete_1",     "block_destroy",
    "wrongMatch",    "noMatch",        "appearStipedColorBomb",
    "appearPackage", "destroyPackage", "colorBombExpl",
};

TEST(SoundBank, HoldsEveryClipAudibleUnclippedAndShort) {
    const std::vector<AudioClip> bank = BuildSoundBank();
    EXPECT_EQ(bank.size(), std::size(kClipNames));
    for (const char* name : kClipNames) {
        SCOPED_TRACE(name);
        const auto clip =
            std::find_if(bank.begin(), bank.end(), [&](const AudioClip& c) { return c.name == name; });
        ASSERT_NE(clip, bank.end());
        ASSERT_FALSE(clip->samples.empty());
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_GE(clip->length(), 0.03f);
        EXPECT_LE(clip->length(), 2.5f);
        float peak = 0;
        for (const float s : clip->samples) peak = std::max(peak, std::fabs(s));
        EXPECT_LT(peak, synth::kCeiling);
        // One level for all, so no effect drowns the others or gets lost under the music.
        const float loudness = synth::PeakLoudness(clip->samples);
        EXPECT_GT(loudness, 0.1f);
        EXPECT_LT(loudness, 0.21f);
        // Fading in from and out to silence: no click as a clip starts or stops.
        EXPECT_NEAR(clip->samples.front(), 0.0f, 1e-3f);
        EXPECT_NEAR(clip->samples.back(), 0.0f, 1e-3f);
    }
}

TEST(SoundBank, VariantsOfOneSoundDiffer) {
    const std::vector<AudioClip> bank = BuildSoundBank();
    for (const std::string field : {"drop_", "destroy_", "star_"}) {
        SCOPED_TRACE(field);
        const auto first =
            std::find_if(bank.begin(), bank.end(), [&](const AudioClip& c) { return c.name == field + "0"; });
        const auto second =
            std::find_if(bank.begin(), bank.end(), [&](const AudioClip& c) { return c.name == field + "1"; });
        ASSERT_NE(first, bank.end());
        ASSERT_NE(second, bank.end());
        EXPECT_NE(first->samples, second->samples);
    }
}

}  // namespace
}  // namespace tessera
