#pragma once
// Sound: clips by name, audio sources on scene objects, and the device that mixes them. The device
// is the back end's (SDL2_mixer in the window, a silent one headless and when no device opens).
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio_clip.h"
#include "platform/behaviour.h"

namespace tessera {

/// What the game needs of a sound device; the back end's mixer or the silent one stands behind it.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Plays `clip` once on a voice of its own; overlapping plays mix.
    virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
    /// A channel holds one clip at a time (music, a looping effect).
    virtual int OpenChannel() = 0;
    /// Starts `clip` on `channel` in place of what it played.
    virtual void Play(int channel, const AudioClip& clip, bool loop, float volume) = 0;
    /// Silences `channel`; it stays open for the next Play.
    virtual void Stop(int channel) = 0;
    /// Changes the volume of what `channel` plays now and later, 0..1.
    virtual void SetVolume(int channel, float volume) = 0;
    /// Whether `channel` still sounds (a clip that does not loop stops at its end).
    virtual bool IsPlaying(int channel) const = 0;
};

/// Hears nothing and remembers what it was asked to play, so tests can check what sounded. A long
/// headless game plays a sound every few frames: it keeps a count per clip and only the latest
/// plays, so its record stays the same size however long the game runs.
class SilentAudioDevice : public AudioDevice {
public:
    /// One play as the device was asked for it.
    struct Played {
        /// The name of the clip played, which tests ask about.
        std::string clip;
        /// The volume asked for, 0..1.
        float volume;
        /// A channel play that repeats; one-shots never loop.
        bool loop;
    };
    /// How many of the latest plays are kept in order.
    static constexpr size_t kKeptPlays = 64;

    void PlayOneShot(const AudioClip& clip, float volume) override { Record({clip.name, volume, false}); }
    int OpenChannel() override {
        channels_.emplace_back();
        return int(channels_.size()) - 1;
    }
    void Play(int channel, const AudioClip& clip, bool loop, float volume) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;
    /// The clip a channel plays, or "" when stopped.
    std::string ChannelClip(int channel) const;
    /// The volume a channel was last given, so tests can hear music fade.
    float ChannelVolume(int channel) const;

    /// The latest one-shots and channel plays (at most kKeptPlays), oldest first.
    const std::deque<Played>& played() const { return played_; }
    /// How often `clip` was played since the device was made.
    int PlayCount(std::string_view clip) const;

private:
    void Record(Played play);

    std::deque<Played> played_;
    std::map<std::string, int, std::less<>> playCounts_;
    struct Channel {
        std::string clip;
        float volume = 1;
        bool loop = false;
        bool playing = false;
    };
    std::vector<Channel> channels_;
};

/// Every clip the game made at start-up, by name, held as 16-bit PCM.
class AudioLibrary {
public:
    /// Compacts the clip and keeps it, replacing any clip of that name.
    const AudioClip& Add(AudioClip clip);
    /// The clip, or nullptr (logged once per name, unless missing clips are expected).
    const AudioClip* Get(std::string_view name) const;
    /// A headless run that made no sound on purpose asks for clips without a word about each.
    void ExpectMissingClips() { quiet_ = true; }

private:
    bool quiet_ = false;
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
    mutable std::vector<std::string> reportedMissing_;
};

/// An audio player on a scene object: one current clip (looping or not) plus any number of
/// overlapping one-shots.
class AudioSource : public Behaviour {
public:
    /// What Play starts; null: Play does nothing.
    const AudioClip* clip = nullptr;
    /// Play repeats the clip until Stop (music, a looping effect).
    bool loop = false;
    /// Plays `clip` as soon as the object wakes.
    bool playOnAwake = false;

    /// 0..1: what the clip and the one-shots play at.
    float volume() const { return volume_; }
    /// Clamped to 0..1; the clip playing changes at once.
    void SetVolume(float volume);
    /// Starts `clip` on this source's channel, in place of the clip it played.
    void Play();
    /// Silences the clip; one-shots already sounding play out.
    void Stop();
    /// The clip started by Play still sounds.
    bool isPlaying() const;
    /// Plays `oneShot` at this source's volume times `volumeScale`; does not stop the current clip.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);

    void Awake() override;
    void OnDisable() override;

private:
    int Channel();
    float volume_ = 1;
    int channel_ = -1;
};

}  // namespace tessera
