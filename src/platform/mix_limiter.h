#pragma once
// The last stage of the game's mix. Overlapping effects over the music can add up past what a
// sound card plays, and a sum cut off at full scale crackles; the limiter sees a peak coming a
// couple of milliseconds ahead, turns the whole mix down smoothly for it and lets it back up over a
// fraction of a second, and a soft curve after it keeps every sample under the ceiling.
#include <span>
#include <vector>

namespace tessera {

/// Keeps the game's mixed sound under full scale without crackling, whatever plays at once.
class MixLimiter {
public:
    /// Peaks are brought down to this (about -2 dBFS) ...
    static constexpr float kThreshold = 0.79f;
    /// ... and no sample leaves at or above this (about -1 dBFS), whatever comes in.
    static constexpr float kCeiling = 0.89f;
    /// How far ahead a peak is seen, which is also how late the mix leaves.
    static constexpr float kLookAheadSeconds = 0.002f;
    /// Time constant of the way back up once the peaks have passed.
    static constexpr float kReleaseSeconds = 0.15f;

    /// `channels` samples a frame, interleaved; one gain is shared by a frame's channels.
    MixLimiter(int sampleRate, int channels);

    /// Limits the samples in place; they come out kLookAheadSeconds late.
    void Process(std::span<float> samples);

private:
    void ProcessFrame(float* frame);

    int channels_;
    std::vector<float> delayed_;  ///< the frames of the look-ahead, a ring of `lookAhead_` frames
    std::vector<float> needed_;   ///< for each of them, the gain its loudest sample needs
    std::size_t lookAhead_;
    std::size_t at_ = 0;  ///< the ring's oldest frame, the next to leave
    float attack_;        ///< share of the way to a lower gain covered each frame
    float release_;       ///< the same on the way back up
    float gain_ = 1;
};

}  // namespace tessera
