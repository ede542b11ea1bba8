/*
 * Finds the sound bank by name on each call and keeps no pointer to it between calls.
 */
#include "items/sound.h"

#include <string>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace tessera {

void PlaySound(std::string_view clip) {
    GameObject* bank = GameObject::Find("SoundBase");
    AudioSource* source = bank ? bank->GetComponent<AudioSource>() : nullptr;
    if (!source) return;
    if (const AudioClip* c = Engine::Get().clips().Get(clip)) source->PlayOneShot(c);
}

void PlayRandomSound(std::string_view family, int count) {
    // Both ends are included: a count of 3 draws 0, 1 or 2.
    const int pick = Engine::Get().random().RangeInclusive(0, count - 1);
    PlaySound(std::string(family) + "_" + std::to_string(pick));
}

}  // namespace tessera
