#pragma once
// The sound bank: the one player of sound effects, on the scene object "SoundBase". Effects are the
// clips the game synthesised at start-up, asked for by name ("click", "swish_1", "complete_0").
#include <string_view>

#include "platform/behaviour.h"

namespace tessera {

class AudioSource;

class SoundBase : public Behaviour {
public:
    /// The bank of the running scene, or nullptr.
    static inline SoundBase* Instance = nullptr;

    void Awake() override;
    void OnDestroy() override;

    /// Plays the effect once over whatever else sounds; a clip the game does not have is skipped
    /// (the clip library logs it once).
    void PlayOneShot(std::string_view clipName);
    /// The player the sound switch turns up and down.
    AudioSource* source() const;
};

/// Plays an effect through the running bank, when there is one.
void PlaySound(std::string_view clipName);

}  // namespace tessera
