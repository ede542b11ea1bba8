/*
 * Loops one track on the object's own AudioSource. PlayTrack remembers the index even when its
 * clip is absent, so TrackLoaded can start it later.
 */
#include "kit/music_base.h"

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace tessera {

void MusicBase::Awake() { Instance = this; }

void MusicBase::OnDestroy() {
    // A newer player may have replaced this one and must stay registered.
    if (Instance == this) Instance = nullptr;
}

AudioSource* MusicBase::source() const { return gameObject().GetComponent<AudioSource>(); }

void MusicBase::PlayTrack(int index) {
    wanted_ = index;
    AudioSource* player = source();
    if (!player) return;
    player->Stop();
    player->loop = true;
    player->clip = index >= 0 && size_t(index) < music.size() ? Engine::Get().clips().Get(music[size_t(index)]) : nullptr;
    if (player->clip) player->Play();
}

void MusicBase::TrackLoaded() {
    AudioSource* player = source();
    if (player && !player->clip && wanted_ >= 0) PlayTrack(wanted_);
}

}  // namespace tessera
