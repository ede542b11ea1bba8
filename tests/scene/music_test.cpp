#include "scene/music.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/synth.h"

namespace tessera {
namespace {

TEST(Music, TracksLoopForHalfAMinuteWithoutASeam) {
    for (int index = 0; index < kMusicTrackCount; ++index) {
        SCOPED_TRACE(index);
        const AudioClip track = BuildMusicTrack(index);
        EXPECT_EQ(track.name, "music_" + std::to_string(index));
        EXPECT_EQ(track.sampleRate, 44100);
        EXPECT_GE(track.length(), 30.0f);
        const std::vector<float>& s = track.samples;
        float peak = 0;
        std::vector<float> steps;
        for (std::size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, std::fabs(s[i]));
            if (i > 0) steps.push_back(std::fabs(s[i] - s[i - 1]));
        }
        EXPECT_LT(peak, synth::kCeiling);
        EXPECT_GT(synth::PeakLoudness(s, 2.0f), 0.05f);
        // The jump from the last sample back to the first must be an ordinary step of the music,
        // not the cut of a note or an echo that a plain ending would leave.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const float ordinaryStep = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::fabs(s.back() - s.front()), ordinaryStep);
        // The start already carries the sound that rings on from the end.
        EXPECT_GT(synth::PeakLoudness(std::vector<float>(s.begin(), s.begin() + 2205)), 0.01f);
    }
    EXPECT_THROW(BuildMusicTrack(kMusicTrackCount), std::out_of_range);
    EXPECT_THROW(BuildMusicTrack(-1), std::out_of_range);
}

}  // namespace
}  // namespace tessera
