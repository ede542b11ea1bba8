#pragma once
// Every sound effect of the game, synthesised from the patches in sound_bank.cpp.
#include <string>
#include <vector>

#include "platform/audio_clip.h"

namespace tessera {

/// One clip per effect, named as the sound bank's fields are ("click", "swish_0", "destroy_3", ...;
/// variants of one field carry _0, _1, ... in the order the field lists them). 44100 Hz mono, each
/// at the same loudness and peaking below synth::kCeiling.
std::vector<AudioClip> BuildSoundBank();
/// The names of those clips, without making them (a headless run stands silent clips in for them).
std::vector<std::string> SoundBankClipNames();

}  // namespace tessera
