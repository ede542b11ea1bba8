#include "platform/mix_limiter.h"

#include <algorithm>
#include <cmath>

#include "platform/synth.h"

namespace tessera {

MixLimiter::MixLimiter(int sampleRate, int channels)
    : channels_(std::max(channels, 1)),
      lookAhead_(std::max<std::size_t>(1, std::size_t(std::lround(kLookAheadSeconds * float(sampleRate))))) {
    delayed_.assign(lookAhead_ * std::size_t(channels_), 0.0f);
    needed_.assign(lookAhead_, 1.0f);
    // Five time constants in the look-ahead: the gain is within a percent of what a peak needs by
    // the time the peak leaves, and the soft curve takes the rest.
    attack_ = 1.0f - std::exp(-5.0f / float(lookAhead_));
    release_ = 1.0f - std::exp(-1.0f / (kReleaseSeconds * float(std::max(sampleRate, 1))));
}

void MixLimiter::Process(std::span<float> samples) {
    const std::size_t frameSize = std::size_t(channels_);
    for (std::size_t start = 0; start + frameSize <= samples.size(); start += frameSize)
        ProcessFrame(samples.data() + start);
}

void MixLimiter::ProcessFrame(float* frame) {
    float loudest = 0.0f;
    for (int c = 0; c < channels_; ++c) loudest = std::max(loudest, std::fabs(frame[c]));
    const float need = loudest > kThreshold ? kThreshold / loudest : 1.0f;
    // The lowest gain any frame still in the look-ahead needs, the one coming in included.
    const float target = std::min(need, *std::min_element(needed_.begin(), needed_.end()));
    gain_ += (target - gain_) * (target < gain_ ? attack_ : release_);

    float* held = delayed_.data() + at_ * std::size_t(channels_);
    for (int c = 0; c < channels_; ++c) std::swap(held[c], frame[c]);
    for (int c = 0; c < channels_; ++c) frame[c] *= gain_;
    synth::SoftLimit({frame, std::size_t(channels_)}, kCeiling);
    needed_[at_] = need;
    at_ = (at_ + 1) % lookAhead_;
}

}  // namespace tessera
