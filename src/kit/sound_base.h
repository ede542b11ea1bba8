#pragma once
// The sound bank: the one player of sound effects, on the scene object "SoundBase". Effects are
// the clips the game synthesised at start-up, played by name through PlaySound (items/sound.h).
#include "platform/behaviour.h"

namespace tessera {

class AudioSource;

class SoundBase : public Behaviour {
public:
    /// The bank of the running scene, or nullptr.
    static inline SoundBase* Instance = nullptr;

    void Awake() override;
    void OnDestroy() override;

    /// The player the sound switch turns up and down.
    AudioSource* source() const;
};

}  // namespace tessera
