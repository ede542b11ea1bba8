#include "platform/mix_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tessera {
namespace {

constexpr int kRate = 44100;
const std::size_t kLate = std::size_t(std::lround(MixLimiter::kLookAheadSeconds * kRate));

/// `seconds` of a sine of `amplitude` at `hz`.
std::vector<float> Sine(float amplitude, float hz, float seconds) {
    std::vector<float> samples(std::size_t(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * std::sin(2.0f * 3.14159265f * hz * float(i) / float(kRate));
    return samples;
}

float Peak(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float peak = 0;
    for (std::size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

TEST(MixLimiter, LeavesAQuietMixAsItIsOnlyLate) {
    const std::vector<float> in = Sine(0.4f, 440, 0.2f);
    std::vector<float> out = in;
    MixLimiter limiter(kRate, 1);
    limiter.Process(out);
    for (std::size_t i = 0; i < kLate; ++i) EXPECT_EQ(out[i], 0.0f);
    for (std::size_t i = kLate; i < out.size(); ++i) ASSERT_NEAR(out[i], in[i - kLate], 1e-6f) << i;
}

// Sums of loud voices, a square far past full scale and a lone spike: nothing leaves at the
// ceiling, and the peaks are brought to about the threshold, not crushed far below it.
TEST(MixLimiter, NoSampleOfALoudSumReachesTheCeiling) {
    struct Case {
        const char* name;
        std::vector<float> samples;
    };
    std::vector<float> voices(std::size_t(kRate / 2), 0.0f);
    for (float hz : {220.0f, 277.0f, 330.0f, 415.0f, 523.0f, 660.0f, 880.0f, 990.0f}) {
        const std::vector<float> voice = Sine(0.5f, hz, 0.5f);
        for (std::size_t i = 0; i < voices.size(); ++i) voices[i] += voice[i];
    }
    std::vector<float> square = Sine(1, 100, 0.5f);
    for (float& s : square) s = s >= 0 ? 3.0f : -3.0f;
    std::vector<float> spike(std::size_t(kRate / 10), 0.1f);
    spike[2000] = 10.0f;
    for (Case& c : std::vector<Case>{{"eight voices", voices}, {"square", square}, {"spike", spike}}) {
        SCOPED_TRACE(c.name);
        MixLimiter limiter(kRate, 1);
        limiter.Process(c.samples);
        EXPECT_LT(Peak(c.samples), MixLimiter::kCeiling);
        EXPECT_GT(Peak(c.samples), 0.9f * MixLimiter::kThreshold);
    }
}

TEST(MixLimiter, ComesBackUpAfterABurstAndTurnsBothChannelsDownTogether) {
    MixLimiter limiter(kRate, 2);
    // A burst on the left only, then a quiet tone on both.
    std::vector<float> frames;
    for (float s : Sine(2.0f, 300, 0.1f)) frames.insert(frames.end(), {s, 0.3f});
    const std::vector<float> tone = Sine(0.3f, 300, 1.0f);
    for (float s : tone) frames.insert(frames.end(), {s, s});
    limiter.Process(frames);
    const std::size_t burst = std::size_t(kRate / 10);
    EXPECT_LT(frames[2 * (burst / 2 + kLate) + 1], 0.2f) << "the right channel went down with the left";
    // A second on, the gain is back: the tone comes out at its own level.
    std::vector<float> left;
    for (std::size_t i = 2 * (burst + std::size_t(kRate) * 8 / 10); i < frames.size(); i += 2) left.push_back(frames[i]);
    EXPECT_NEAR(Peak(left), 0.3f, 0.01f);
}

}  // namespace
}  // namespace tessera
