#include "platform/sdl/mixer_audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <span>

#include "platform/log.h"

namespace tessera {

namespace {

// Mixer group tags: one-shot voices, and the channels sources own.
constexpr int kOneShotGroup = 1;
constexpr int kOwnedGroup = 2;

// Where the parts of the mix sit. Every effect is made as loud as the others and the music loops
// are made quieter than them; here the music goes a further 4 dB under the effects, so a match is
// heard clearly over it, and one effect over the music stays under the limiter's threshold.
constexpr float kMusicGain = 0.6f;
constexpr float kEffectsGain = 0.9f;

int MixerVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

/// The share each of `voices` effects sounding together keeps: their sum stays about as loud as one
/// effect (random phases add by power), so a cascade of pops does not pile up into a roar.
float ShareOf(int voices) { return 1.0f / std::sqrt(float(std::max(voices, 1))); }

/// Runs on the audio thread for each buffer of a one-shot's voice, before it joins the sum: moves
/// the voice's share to the one last given over the buffer, so a share that changes as other
/// effects start never steps in the middle of a sound.
void RampShare(int, void* stream, int bytes, void* share) {
    auto& voice = *static_cast<MixerAudioDevice::VoiceShare*>(share);
    const std::span<float> samples(static_cast<float*>(stream), size_t(bytes) / sizeof(float));
    const float target = voice.target.load(std::memory_order_relaxed);
    const float step = samples.empty() ? 0.0f : (target - voice.current) / float(samples.size());
    for (float& sample : samples) {
        voice.current += step;
        sample *= voice.current;
    }
    voice.current = target;
}

/// Runs on the audio thread after SDL_mixer has summed every voice and the music.
void LimitMix(void* limiter, Uint8* stream, int bytes) {
    static_cast<MixLimiter*>(limiter)->Process(
        {reinterpret_cast<float*>(stream), size_t(bytes) / sizeof(float)});
}

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // A short buffer keeps a swap's sound on the swap; 1024 frames is about 23 ms. Every sound of
    // the game is mono, so a mono device loses nothing and holds each clip at half the memory of
    // a stereo one; a sound card that wants stereo gets it from SDL. The mix is made in floats:
    // SDL_mixer then adds voices without cutting the sum off at full scale, and our limiter brings
    // it under full scale smoothly before SDL hands it to the card in the card's own format.
    if (Mix_OpenAudio(44100, AUDIO_F32SYS, 1, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(frequency, format, channels));
}

MixerAudioDevice::MixerAudioDevice(int frequency, Uint16 format, int channels)
    : frequency_(frequency), format_(format), outputChannels_(channels), limiter_(frequency, channels) {
    Mix_AllocateChannels(kOneShotVoices);
    Mix_GroupChannels(0, kOneShotVoices - 1, kOneShotGroup);
    Mix_SetPostMix(LimitMix, &limiter_);
}

MixerAudioDevice::~MixerAudioDevice() {
    Mix_SetPostMix(nullptr, nullptr);
    StopStream();
    Mix_HaltChannel(-1);
    for (auto& [clip, converted] : converted_) Mix_FreeChunk(converted->chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioDevice::ChunkOf(const AudioClip& clip) {
    auto& slot = converted_[&clip];
    // A clip at an address we knew may be a new one made after the old was dropped.
    if (slot && slot->name == clip.name && slot->sampleCount == clip.frames()) return slot->chunk;
    if (slot) Free(*slot);
    slot = std::make_unique<Converted>();
    slot->name = clip.name;
    slot->sampleCount = clip.frames();
    if (clip.frames() == 0 || clip.sampleRate <= 0) return nullptr;

    std::vector<Sint16> made;  // a clip the library has not compacted (tests)
    if (clip.pcm.empty()) std::transform(clip.samples.begin(), clip.samples.end(), std::back_inserter(made), PcmOf);
    const std::vector<Sint16>& pcm = clip.pcm.empty() ? made : clip.pcm;
    if (format_ == AUDIO_F32SYS && outputChannels_ == 1 && frequency_ == clip.sampleRate) {
        // The device's rate and layout: only the samples become floats, in one pass and one copy.
        slot->pcm.resize(pcm.size() * sizeof(float));
        for (size_t i = 0; i < pcm.size(); ++i) {
            const float sample = float(pcm[i]) * (1.0f / 32768.0f);
            std::memcpy(slot->pcm.data() + i * sizeof(float), &sample, sizeof(float));
        }
    } else {
        SDL_AudioStream* stream =
            SDL_NewAudioStream(AUDIO_S16SYS, 1, clip.sampleRate, format_, Uint8(outputChannels_), frequency_);
        if (!stream) return nullptr;
        auto drain = [&] {
            const int available = SDL_AudioStreamAvailable(stream);
            if (available <= 0) return;
            const size_t at = slot->pcm.size();
            slot->pcm.resize(at + size_t(available));
            const int got = SDL_AudioStreamGet(stream, slot->pcm.data() + at, available);
            slot->pcm.resize(at + size_t(std::max(got, 0)));
        };
        // The device copy is about as long as the clip scaled to the device's rate and layout; a
        // little room over that keeps the buffer from doubling for the resampler's last few frames.
        const size_t expected = size_t(double(pcm.size()) * frequency_ / clip.sampleRate) *
                                size_t(outputChannels_) * SDL_AUDIO_BITSIZE(format_) / 8;
        slot->pcm.reserve(expected + expected / 64 + 4096);
        // Block by block, so converting a half-minute track never holds more than a block of it twice.
        constexpr size_t kBlock = 16384;
        for (size_t start = 0; start < pcm.size(); start += kBlock) {
            const size_t count = std::min(kBlock, pcm.size() - start);
            SDL_AudioStreamPut(stream, pcm.data() + start, int(count * sizeof(Sint16)));
            drain();
        }
        SDL_AudioStreamFlush(stream);
        drain();
        SDL_FreeAudioStream(stream);
    }
    if (slot->pcm.empty()) return nullptr;
    slot->chunk = Mix_QuickLoad_RAW(slot->pcm.data(), Uint32(slot->pcm.size()));
    return slot->chunk;
}

void MixerAudioDevice::Free(Converted& converted) {
    if (!converted.chunk) return;
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
        if (Mix_GetChunk(channel) == converted.chunk) Mix_HaltChannel(channel);
    Mix_FreeChunk(converted.chunk);
    converted.chunk = nullptr;
}

void MixerAudioDevice::PlayOneShot(const AudioClip& clip, float volume) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk || volume <= 0) return;
    int voice = Mix_GroupAvailable(kOneShotGroup);
    if (voice < 0) {
        voice = Mix_GroupOldest(kOneShotGroup);
        Mix_HaltChannel(voice);
    }
    // Only this thread starts voices, so a free voice stays free until we start it. Its volume and
    // share are set before it starts, so no buffer is mixed with the last sound's. A voice's
    // effects end with its sound, so its share is given to it anew each time.
    ShareOutEffects(voice);
    Mix_Volume(voice, MixerVolume(volume * kEffectsGain));
    Mix_UnregisterAllEffects(voice);
    Mix_RegisterEffect(voice, RampShare, nullptr, &shares_[size_t(voice)]);
    Mix_PlayChannel(voice, chunk, 0);
}

void MixerAudioDevice::ShareOutEffects(int starting) {
    const auto sounds = [starting](int voice) { return voice == starting || Mix_Playing(voice) != 0; };
    int sounding = 0;
    for (int voice = 0; voice < kOneShotVoices; ++voice) sounding += sounds(voice);
    const float share = ShareOf(sounding);
    for (int voice = 0; voice < kOneShotVoices; ++voice)
        if (sounds(voice)) shares_[size_t(voice)].target.store(share, std::memory_order_relaxed);
    // Silent, the starting voice is no audio thread's: it begins at its share.
    shares_[size_t(starting)].current = share;
}

int MixerAudioDevice::OpenChannel() {
    int channel = Mix_AllocateChannels(Mix_AllocateChannels(-1) + 1) - 1;
    Mix_GroupChannel(channel, kOwnedGroup);
    opened_.push_back(channel);
    return channel;
}

bool MixerAudioDevice::Owns(int channel) const {
    return std::find(opened_.begin(), opened_.end(), channel) != opened_.end();
}

size_t MixerAudioDevice::convertedBytes() const {
    size_t bytes = 0;
    for (const auto& [clip, converted] : converted_) bytes += converted->pcm.size();
    return bytes;
}

void MixerAudioDevice::Play(int channel, const AudioClip& clip, bool loop, float volume) {
    if (!Owns(channel)) return;
    Mix_HaltChannel(channel);
    if (channel == streamChannel_) StopStream();
    Given& previous = playing_[channel];
    if (previous.isLong && previous.clip != &clip)
        if (auto it = converted_.find(previous.clip); it != converted_.end()) {
            Free(*it->second);
            converted_.erase(it);
        }
    previous = {&clip, clip.length() >= kLongClipSeconds};
    if (clip.streamed()) {
        PlayStream(channel, clip, loop, volume);
        return;
    }
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return;
    Mix_Volume(channel, MixerVolume(volume * kMusicGain));
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void MixerAudioDevice::PlayStream(int channel, const AudioClip& clip, bool loop, float volume) {
    stream_ = Mix_LoadMUS(clip.file.string().c_str());
    if (!stream_) {
        Log("Cannot play " + clip.name + " from " + clip.file.string() + ": " + Mix_GetError());
        return;
    }
    streamChannel_ = channel;
    Mix_VolumeMusic(MixerVolume(volume * kMusicGain));
    Mix_PlayMusic(stream_, loop ? -1 : 1);
}

void MixerAudioDevice::StopStream() {
    if (!stream_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(stream_);
    stream_ = nullptr;
    streamChannel_ = -1;
}

void MixerAudioDevice::Stop(int channel) {
    if (!Owns(channel)) return;
    if (channel == streamChannel_) StopStream();
    Mix_HaltChannel(channel);
}

void MixerAudioDevice::SetVolume(int channel, float volume) {
    if (!Owns(channel)) return;
    if (channel == streamChannel_) Mix_VolumeMusic(MixerVolume(volume * kMusicGain));
    Mix_Volume(channel, MixerVolume(volume * kMusicGain));
}

bool MixerAudioDevice::IsPlaying(int channel) const {
    if (!Owns(channel)) return false;
    return channel == streamChannel_ ? Mix_PlayingMusic() != 0 : Mix_Playing(channel) != 0;
}

}  // namespace tessera
