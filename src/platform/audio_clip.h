#pragma once
// A sound as the game holds it: mono samples made in code at start-up. They are made as floats
// (the synthesiser's working form) and kept as 16-bit PCM once the clip library holds them, which
// halves their memory and is all a sound device plays anyway.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tessera {

/// A sample in -1..1 as 16-bit PCM; louder ones are clamped.
inline std::int16_t PcmOf(float sample) {
    return std::int16_t(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

/// One sound effect or music loop, by name, as the library hands it to a sound device.
struct AudioClip {
    /// The name sounds are asked for by ("Explosion", "Music").
    std::string name;
    /// Sample frames per second.
    int sampleRate = 44100;
    std::vector<float> samples;       ///< as made: mono, -1..1; empty once compacted
    std::vector<std::int16_t> pcm{};  ///< as held: the same sound in 16 bits
    /// A long clip (a music loop) kept on disk instead, as a WAV file of `fileFrames` frames that a
    /// sound device streams; `samples` and `pcm` are then empty.
    std::filesystem::path file{};
    /// The frames of `file`, so a streamed clip knows its length without reading it.
    std::size_t fileFrames = 0;

    /// Sample frames, in whichever form the clip holds them.
    std::size_t frames() const { return !pcm.empty() ? pcm.size() : !samples.empty() ? samples.size() : fileFrames; }
    /// Kept on disk and streamed rather than held in memory.
    bool streamed() const { return !file.empty() && pcm.empty() && samples.empty(); }
    /// Seconds it plays for once through, for waits timed on a sound.
    float length() const { return sampleRate > 0 ? float(frames()) / float(sampleRate) : 0.0f; }

    /// Moves the float samples into `pcm`. 16 bits keep the sound some 96 dB above its own noise,
    /// far past what a game's effects and music need.
    void Compact() {
        if (samples.empty()) return;
        pcm.resize(samples.size());
        std::transform(samples.begin(), samples.end(), pcm.begin(), PcmOf);
        // Swapped with an empty vector: `samples = {}` would assign an empty list and keep the
        // floats' memory, twice what the clip now holds.
        std::vector<float>().swap(samples);
    }
};

}  // namespace tessera
