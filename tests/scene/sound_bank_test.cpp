#include "scene/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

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

const AudioClip& ClipNamed(const std::vector<AudioClip>& bank, const std::string& name) {
    const auto clip = std::find_if(bank.begin(), bank.end(), [&](const AudioClip& c) { return c.name == name; });
    EXPECT_NE(clip, bank.end()) << name;
    return clip == bank.end() ? bank.front() : *clip;
}

/// The samples through a second-order Butterworth filter at `hz`, high-pass or low-pass.
std::vector<float> Filtered(std::vector<float> samples, float hz, bool highPass) {
    const double w = 2 * std::numbers::pi * hz / 44100, alpha = std::sin(w) / std::sqrt(2.0), c = std::cos(w);
    const double a0 = 1 + alpha, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
    const double b1 = (highPass ? -(1 + c) : 1 - c) / a0, b0 = std::fabs(b1) / 2, b2 = b0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& sample : samples) {
        const double y = b0 * sample + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = sample, y2 = y1, y1 = y;
        sample = float(y);
    }
    return samples;
}

double Energy(const std::vector<float>& samples) {
    double sum = 0;
    for (const float s : samples) sum += double(s) * s;
    return sum;
}

// A phone's speaker plays next to nothing under 150 Hz. The explosion must still land there: most
// of its energy lies between 150 Hz and 2 kHz, it strikes at once rather than swelling, and through
// such a speaker its loudest 100 ms is louder than the click's, the effect heard most often.
TEST(SoundBank, TheExplosionLandsOnSmallSpeakers) {
    const std::vector<AudioClip> bank = BuildSoundBank();
    const std::vector<float>& boom = ClipNamed(bank, "explosion").samples;
    const std::vector<float> midBand = Filtered(Filtered(boom, 150, true), 2000, false);
    EXPECT_GT(Energy(midBand), 0.5 * Energy(boom)) << "share of the energy within 150 Hz-2 kHz";

    const std::vector<float> onASpeaker = Filtered(boom, 150, true);
    const float clickOnASpeaker = synth::PeakLoudness(Filtered(ClipNamed(bank, "click").samples, 150, true), 0.1f);
    EXPECT_GT(synth::PeakLoudness(onASpeaker, 0.1f), clickOnASpeaker);

    const std::span<const float> strike(boom.data(), std::min<size_t>(boom.size(), 44100 * 30 / 1000));
    EXPECT_GE(synth::PeakLoudness(strike, 0.01f), 0.95f * synth::PeakLoudness(boom, 0.01f))
        << "the loudest 10 ms lie in the first 30 ms";
}

}  // namespace
}  // namespace tessera
