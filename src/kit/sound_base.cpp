/*
 * Registers the bank that woke last; a destroyed bank clears Instance only if it still holds it.
 */
#include "kit/sound_base.h"

#include "platform/audio.h"
#include "platform/game_object.h"

namespace tessera {

void SoundBase::Awake() { Instance = this; }

void SoundBase::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

AudioSource* SoundBase::source() const { return gameObject().GetComponent<AudioSource>(); }

}  // namespace tessera
