#pragma once
// A sound as the game holds it: mono 32-bit float samples in -1..1, made in code at start-up.
#include <string>
#include <vector>

namespace tessera {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  ///< mono, -1..1

    float length() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f; }
};

}  // namespace tessera
