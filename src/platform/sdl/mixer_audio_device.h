#pragma once
// Sound through SDL2_mixer. Clips are converted to the device's format (floats) once each, the
// first time they play. One-shots take any free voice of their own group (the oldest one is cut
// when all are busy) and share the effects' level between the voices sounding; channels opened by
// audio sources (music, loops) are separate voices that one-shots never take, and sit under the
// effects. The sum goes through a limiter, so it never reaches full scale.
// A clip kept on disk (a music loop) is streamed from its file as the mixer's one music stream, in
// the place of the channel it is played on.
#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"
#include "platform/mix_limiter.h"

namespace tessera {

/// Plays the game's sounds through SDL2_mixer, with the limiter on the whole mix.
class MixerAudioDevice : public AudioDevice {
public:
    /// Opens the sound device; nullptr with a reason when there is none (no sound card, no driver).
    static std::unique_ptr<MixerAudioDevice> Open(std::string& error);
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    void PlayOneShot(const AudioClip& clip, float volume) override;
    int OpenChannel() override;
    void Play(int channel, const AudioClip& clip, bool loop, float volume) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;

    /// One-shots that can sound at once; a new one past these takes the voice of the oldest.
    static constexpr int kOneShotVoices = 32;
    /// A clip this long (a music track) keeps its device-format copy only while a channel plays it:
    /// the next track takes its place rather than joining it in memory.
    static constexpr float kLongClipSeconds = 5;
    /// Bytes held in device-format copies of clips.
    size_t convertedBytes() const;

    /// The part of the effects' level a one-shot's voice keeps while others sound with it: set on
    /// this thread, followed by the audio thread.
    struct VoiceShare {
        /// The share the voice is moving to, 0..1.
        std::atomic<float> target{1};
        float current = 1;  ///< where the audio thread has it; set here only while the voice is silent
    };

private:
    struct Converted {
        std::string name;
        size_t sampleCount = 0;
        std::vector<Uint8> pcm;  ///< the device-format sound the chunk points into
        Mix_Chunk* chunk = nullptr;
    };
    MixerAudioDevice(int frequency, Uint16 format, int channels);
    Mix_Chunk* ChunkOf(const AudioClip& clip);
    void Free(Converted& converted);
    bool Owns(int channel) const;
    void PlayStream(int channel, const AudioClip& clip, bool loop, float volume);
    /// Gives every sounding one-shot's voice, and the one `starting`, its share of the effects.
    void ShareOutEffects(int starting);
    void StopStream();

    int frequency_;
    Uint16 format_;
    int outputChannels_;
    std::vector<int> opened_;  ///< mixer channels handed out by OpenChannel
    /// The clip each owned channel was last given (only compared, never read: it may be gone), and
    /// whether it was a long one.
    struct Given {
        const AudioClip* clip = nullptr;
        bool isLong = false;
    };
    std::unordered_map<int, Given> playing_;
    std::unordered_map<const AudioClip*, std::unique_ptr<Converted>> converted_;
    std::array<VoiceShare, kOneShotVoices> shares_;
    MixLimiter limiter_;  ///< used by the audio thread, from the device's opening to its closing
    Mix_Music* stream_ = nullptr;
    int streamChannel_ = -1;  ///< the channel the stream plays in the place of, or -1
};

}  // namespace tessera
