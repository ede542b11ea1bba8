/*
 * Keeps clips by name, plays them through the engine's audio device, and provides a device that
 * only records what it was asked to play. A source points at a clip and sends it to a channel of
 * its own, while one-shots go to the device without a channel. The silent device checks each
 * channel number against its list, so an unknown one is ignored or reads as stopped, with volume
 * 0.
 */
#include "platform/audio.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"

namespace tessera {

void SilentAudioDevice::Play(int channel, const AudioClip& clip, bool loop, float volume) {
    if (channel < 0 || channel >= int(channels_.size())) return;
    channels_[size_t(channel)] = {clip.name, volume, loop, true};
    Record({clip.name, volume, loop});
}

void SilentAudioDevice::Record(Played play) {
    // Counted first, because the move on the next line takes the clip name out of `play`.
    ++playCounts_[play.clip];
    played_.push_back(std::move(play));
    if (played_.size() > kKeptPlays) played_.pop_front();
}

int SilentAudioDevice::PlayCount(std::string_view clip) const {
    auto it = playCounts_.find(clip);
    return it == playCounts_.end() ? 0 : it->second;
}

void SilentAudioDevice::Stop(int channel) {
    if (channel >= 0 && channel < int(channels_.size())) channels_[size_t(channel)].playing = false;
}

void SilentAudioDevice::SetVolume(int channel, float volume) {
    if (channel >= 0 && channel < int(channels_.size())) channels_[size_t(channel)].volume = volume;
}

bool SilentAudioDevice::IsPlaying(int channel) const {
    // A silent clip that does not loop would have ended; only looping ones are still "heard".
    return channel >= 0 && channel < int(channels_.size()) && channels_[size_t(channel)].playing &&
           channels_[size_t(channel)].loop;
}

std::string SilentAudioDevice::ChannelClip(int channel) const {
    if (channel < 0 || channel >= int(channels_.size()) || !channels_[size_t(channel)].playing) return "";
    return channels_[size_t(channel)].clip;
}

float SilentAudioDevice::ChannelVolume(int channel) const {
    return channel >= 0 && channel < int(channels_.size()) ? channels_[size_t(channel)].volume : 0;
}

const AudioClip& AudioLibrary::Add(AudioClip clip) {
    clip.Compact();
    auto& slot = clips_[clip.name];
    // Each clip has its own allocation, so adding other names never moves it. Adding the same name
    // again frees the old clip, and pointers to it must no longer be used.
    slot = std::make_unique<AudioClip>(std::move(clip));
    return *slot;
}

const AudioClip* AudioLibrary::Get(std::string_view name) const {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second.get();
    if (!quiet_ && std::find(reportedMissing_.begin(), reportedMissing_.end(), name) == reportedMissing_.end()) {
        reportedMissing_.emplace_back(name);
        Log("No sound clip named \"" + std::string(name) + "\"");
    }
    return nullptr;
}

int AudioSource::Channel() {
    // Opened on the first Play and kept for later ones, so a source that never plays a clip takes
    // no channel.
    if (channel_ < 0) channel_ = Engine::Get().audio().OpenChannel();
    return channel_;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    // Before a channel exists the volume is only remembered; Play passes it on.
    if (channel_ >= 0) Engine::Get().audio().SetVolume(channel_, volume_);
}

void AudioSource::Play() {
    if (!clip) return;
    Engine::Get().audio().Play(Channel(), *clip, loop, volume_);
}

void AudioSource::Stop() {
    if (channel_ >= 0) Engine::Get().audio().Stop(channel_);
}

bool AudioSource::isPlaying() const { return channel_ >= 0 && Engine::Get().audio().IsPlaying(channel_); }

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    // The volumes multiply: a source at 0.5 with a scale of 0.5 plays at 0.25, and a product of 0
    // is not sent at all.
    if (!oneShot || volume_ * volumeScale <= 0) return;
    Engine::Get().audio().PlayOneShot(*oneShot, volume_ * volumeScale);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

// Stops the channel only; one-shots already started are not tracked here.
void AudioSource::OnDisable() { Stop(); }

}  // namespace tessera
