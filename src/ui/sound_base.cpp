/*
 * Passes effects from the free PlaySound through the registered Instance to its AudioSource;
 * without either, the call does nothing.
 */
#include "ui/sound_base.h"

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace tessera {

void SoundBase::Awake() { Instance = this; }

void SoundBase::OnDestroy() {
    // Another bank may have registered since; clearing the pointer regardless would silence that
    // one.
    if (Instance == this) Instance = nullptr;
}

AudioSource* SoundBase::source() const { return gameObject().GetComponent<AudioSource>(); }

void SoundBase::PlayOneShot(std::string_view clipName) {
    AudioSource* player = source();
    if (!player) return;
    if (const AudioClip* clip = Engine::Get().clips().Get(clipName)) player->PlayOneShot(clip);
}

void PlaySound(std::string_view clipName) {
    if (SoundBase::Instance) SoundBase::Instance->PlayOneShot(clipName);
}

}  // namespace tessera
