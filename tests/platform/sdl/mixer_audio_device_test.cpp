#include "platform/sdl/mixer_audio_device.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/wav.h"
#include "scene/music.h"
#include "scene/sound_bank.h"
#include "sdl_test_support.h"

namespace tessera {
namespace {

using namespace tessera::testing;

// A sine tone at 44100 samples a second: 0.5 seconds gives 22050 samples. The step of 0.06 radians
// a sample makes about 421 Hz, and the peak is 0.3 of full scale.
AudioClip Tone(std::string name, float seconds) {
    AudioClip clip{std::move(name), 44100, {}};
    for (int i = 0; i < int(seconds * 44100); ++i) clip.samples.push_back(0.3f * std::sin(float(i) * 0.06f));
    return clip;
}

class MixerAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseOffscreenDrivers();
        std::string error;
        device = MixerAudioDevice::Open(error);
        // A fatal failure here keeps the test body from running, so the tests use device without
        // checking it for null.
        ASSERT_TRUE(device) << error;
    }
    std::unique_ptr<MixerAudioDevice> device;
};

TEST_F(MixerAudioDeviceTest, ChannelsPlayLoopAndStopEachOnTheirOwn) {
    AudioClip music = Tone("music", 1), jingle = Tone("jingle", 1);
    int first = device->OpenChannel(), second = device->OpenChannel();
    EXPECT_NE(first, second);
    device->Play(first, music, /*loop=*/true, 0.5f);
    device->Play(second, jingle, /*loop=*/false, 1.0f);
    EXPECT_TRUE(device->IsPlaying(first));
    EXPECT_TRUE(device->IsPlaying(second));
    device->Stop(first);
    EXPECT_FALSE(device->IsPlaying(first));
    EXPECT_TRUE(device->IsPlaying(second));
    EXPECT_FALSE(device->IsPlaying(12345)) << "a channel never opened";
}

TEST_F(MixerAudioDeviceTest, OneShotsNeverTakeAnOpenedChannel) {
    AudioClip music = Tone("music", 2), pop = Tone("pop", 0.5f);
    int channel = device->OpenChannel();
    device->Play(channel, music, true, 1);
    // More one-shots than voices: the oldest are cut, the music plays on.
    for (int i = 0; i < MixerAudioDevice::kOneShotVoices + 8; ++i) device->PlayOneShot(pop, 0.7f);
    EXPECT_TRUE(device->IsPlaying(channel));
    // Mix_Playing(-1) counts the busy channels of the whole mixer: every one-shot voice plus the
    // one channel with the music. The eight extra one-shots add nothing to it.
    EXPECT_EQ(Mix_Playing(-1), MixerAudioDevice::kOneShotVoices + 1);
}

// A clip kept on disk streams from its file in its channel's place, and no copy of it is held.
TEST_F(MixerAudioDeviceTest, AClipOnDiskStreamsInItsChannelsPlace) {
    // The process id in the name keeps test runs side by side from writing to the same file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("tessera_stream_" + std::to_string(getpid()) + ".wav");
    WriteWav(Tone("music", 1), file);
    AudioClip streamed{"music", 44100};
    streamed.file = file;
    // One second at 44100 Hz, the length of the tone just written. The samples stay empty, as the
    // sound is in the file.
    streamed.fileFrames = 44100;
    ASSERT_TRUE(streamed.streamed());
    const int channel = device->OpenChannel(), other = device->OpenChannel();
    device->Play(channel, streamed, /*loop=*/true, 0.5f);
    EXPECT_TRUE(device->IsPlaying(channel));
    EXPECT_FALSE(device->IsPlaying(other));
    EXPECT_EQ(device->convertedBytes(), 0u);
    // A clip in memory on the same channel takes the stream's place.
    AudioClip jingle = Tone("jingle", 1);
    device->Play(channel, jingle, false, 1);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // The answer now has to come from the clip in memory, since the music stream has stopped.
    EXPECT_TRUE(device->IsPlaying(channel));
    device->Play(channel, streamed, true, 1);
    device->Stop(channel);
    EXPECT_FALSE(device->IsPlaying(channel));
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    std::filesystem::remove(file);
}

TEST_F(MixerAudioDeviceTest, PlaysClipsAsTheLibraryHoldsThem) {
    AudioLibrary library;
    const AudioClip& held = library.Add(Tone("held", 0.5f));
    ASSERT_TRUE(held.samples.empty()) << "the library keeps 16-bit samples only";
    int channel = device->OpenChannel();
    device->Play(channel, held, /*loop=*/true, 1);
    EXPECT_TRUE(device->IsPlaying(channel));
}

// Switching between two music tracks holds one device copy at a time; short effects keep theirs.
TEST_F(MixerAudioDeviceTest, ATrackThatGivesWayFreesItsDeviceCopy) {
    // Both tracks have the same length, so their device copies have the same size and the byte
    // count can be compared exactly.
    AudioClip map = Tone("map", 6), level = Tone("level", 6), pop = Tone("pop", 0.2f);
    int channel = device->OpenChannel();
    device->PlayOneShot(pop, 1);
    const size_t effects = device->convertedBytes();
    device->Play(channel, map, true, 1);
    // The effect's copy plus that of one track, the level each later switch must come back to.
    const size_t oneTrack = device->convertedBytes();
    EXPECT_GT(oneTrack, effects);
    device->Play(channel, level, true, 1);
    EXPECT_EQ(device->convertedBytes(), oneTrack) << "the map's copy went as the level's came";
    EXPECT_TRUE(device->IsPlaying(channel));
    device->Play(channel, map, true, 1);
    EXPECT_EQ(device->convertedBytes(), oneTrack);
    device->PlayOneShot(pop, 1);
    EXPECT_EQ(device->convertedBytes(), oneTrack) << "the effect's copy stayed";
}

TEST_F(MixerAudioDeviceTest, AnEmptyClipIsSilentNotAnError) {
    AudioClip empty{"empty", 44100, {}};
    int channel = device->OpenChannel();
    device->Play(channel, empty, false, 1);
    device->PlayOneShot(empty, 1);
    EXPECT_FALSE(device->IsPlaying(channel));
    // Asks about all channels at once, which covers the one-shot too.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

/// What the device sent to the sound card, as floats: SDL's disk driver writes it to a file in the
/// format the mixer opened, at the pace a card would take it.
class RecordedMix {
public:
    RecordedMix() : file_(std::filesystem::temp_directory_path() / ("tessera_mix_" + std::to_string(getpid()) + ".raw")) {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        previousDriver_ = driver ? driver : "";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        std::string error;
        device = MixerAudioDevice::Open(error);
        EXPECT_TRUE(device) << error;
        if (device) Mix_QuerySpec(&rate, &format_, &channels_);
    }
    ~RecordedMix() {
        setenv("SDL_AUDIODRIVER", previousDriver_.c_str(), 1);
        std::filesystem::remove(file_);
    }
    /// Closes the device and reads what it played, one sample a frame (the first channel).
    std::vector<float> Stop() {
        device.reset();
        std::ifstream in(file_, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        const size_t width = SDL_AUDIO_BITSIZE(format_) / 8, frame = width * size_t(channels_);
        std::vector<float> samples;
        for (size_t at = 0; frame > 0 && at + frame <= bytes.size(); at += frame) {
            if (SDL_AUDIO_ISFLOAT(format_)) {
                float value = 0;
                std::memcpy(&value, bytes.data() + at, sizeof value);
                samples.push_back(value);
            } else {
                Sint16 value = 0;
                std::memcpy(&value, bytes.data() + at, sizeof value);
                samples.push_back(float(value) / 32768.0f);
            }
        }
        return samples;
    }

    std::unique_ptr<MixerAudioDevice> device;
    int rate = 0;

private:
    std::filesystem::path file_;
    std::string previousDriver_;
    Uint16 format_ = 0;
    int channels_ = 0;
};

// An effect that starts while another sounds takes its share of the effects' level from it, and
// the one sounding eases down to its new share rather than jumping there, which would click.
TEST(MixerAudioDevice, AnEffectStartingTurnsTheOneSoundingDownWithoutAStep) {
    UseOffscreenDrivers();
    // A level held after a gentle rise, so that any step in it shows, wherever it falls.
    AudioClip held{"held", 44100, std::vector<float>(2 * 44100, 0.3f)}, hush{"hush", 44100, std::vector<float>(44100, 0.0f)};
    for (size_t i = 0; i < 2205; ++i) held.samples[i] = 0.3f * float(i) / 2205;
    RecordedMix mix;
    ASSERT_TRUE(mix.device);
    mix.device->PlayOneShot(held, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    mix.device->PlayOneShot(hush, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const std::vector<float> played = mix.Stop();
    ASSERT_GT(played.size(), size_t(mix.rate));
    // Eased over a buffer, the level moves by a ten-thousandth a sample; a step would jump by 0.08.
    float steepest = 0;
    for (size_t i = 1; i < played.size(); ++i) steepest = std::max(steepest, std::fabs(played[i] - played[i - 1]));
    EXPECT_LT(steepest, 0.002f);
    float before = 0, after = 0;
    for (size_t i = 0; i < played.size(); ++i) {
        const float level = std::fabs(played[i]);
        if (i > size_t(mix.rate) / 10 && i < size_t(mix.rate) * 3 / 10) before = std::max(before, level);
        if (i > size_t(mix.rate) * 9 / 10) after = std::max(after, level);
    }
    EXPECT_NEAR(after / before, 1 / std::sqrt(2.0f), 0.05f) << "two effects share the level of one by power";
}

/// The loudness of the loudest `window` samples in a row, in dBFS (RMS).
double LoudestDb(const std::vector<float>& samples, size_t window) {
    window = std::min(window, samples.size());
    double sum = 0, loudest = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        sum += double(samples[i]) * samples[i];
        if (i >= window) sum -= double(samples[i - window]) * samples[i - window];
        loudest = std::max(loudest, sum);
    }
    return 10 * std::log10(std::max(loudest, 1e-12) / double(std::max<size_t>(window, 1)));
}

/// Clips started together, `afterMs` after the cue before them.
struct Cue {
    int afterMs;
    std::vector<const char*> clips;
};

/// What the card is sent while the level music loops and the cues play over it, the music
/// running alone for 300 ms before the first and after the last.
std::vector<float> PlayOverTheMusic(const std::vector<Cue>& cues, int& rate) {
    UseOffscreenDrivers();
    AudioLibrary library;
    for (AudioClip& clip : BuildSoundBank()) library.Add(std::move(clip));
    const AudioClip& music = library.Add(BuildMusicTrack(1));
    RecordedMix mix;
    if (!mix.device) return {};
    const int channel = mix.device->OpenChannel();
    mix.device->Play(channel, music, /*loop=*/true, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (const Cue& cue : cues) {
        std::this_thread::sleep_for(std::chrono::milliseconds(cue.afterMs));
        for (const char* name : cue.clips) mix.device->PlayOneShot(*library.Get(name), 1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    rate = mix.rate;
    return mix.Stop();
}

/// Never at full scale (where a sum is cut off and crackles), and, over its loudest second, as
/// loud as the moment should be: well over the music alone, well under a wall of noise.
void ExpectClean(const std::vector<float>& played, int rate) {
    ASSERT_GT(played.size(), size_t(rate)) << "the disk driver recorded the mix";
    float peak = 0;
    for (float s : played) peak = std::max(peak, std::fabs(s));
    EXPECT_LT(peak, 32767.0f / 32768.0f) << "a sample at full scale";
    const double busySecond = LoudestDb(played, size_t(rate));
    EXPECT_GT(busySecond, -26.0) << "the busy second (RMS, dBFS)";
    EXPECT_LT(busySecond, -13.0) << "the busy second (RMS, dBFS)";
}

// The loudest moment of a level: the level music, a colour bomb taking seven pieces at once, then
// the cascade it sets off, a match every 200 ms. Each piece pops with a variant picked at random,
// so one clip often starts several times at the same instant and adds up sample for sample.
TEST(MixerAudioDevice, TheBusiestMomentOverTheMusicNeverReachesFullScale) {
    std::vector<Cue> cues{{0, {"colorBombExpl", "destroy_0", "destroy_2", "destroy_0", "destroy_1", "destroy_2",
                               "destroy_0", "destroy_3"}}};
    for (int step = 0; step < 5; ++step)
        cues.push_back({200, {"destroy_1", "destroy_1", "destroy_3", "drop_0", "drop_0", "drop_2"}});
    int rate = 0;
    const std::vector<float> played = PlayOverTheMusic(cues, rate);
    ExpectClean(played, rate);
}

// A won level's window over the music: the fanfare and the window's swish at once, then its three
// stars flying in half a second apart, each chime landing on the fanfare still ringing.
TEST(MixerAudioDevice, TheWonWindowsFanfareAndStarsNeverReachFullScale) {
    int rate = 0;
    const std::vector<float> played = PlayOverTheMusic(
        {{0, {"complete_1", "swish_0"}}, {320, {"star_0"}}, {500, {"star_1"}}, {500, {"star_2"}}, {700, {}}}, rate);
    ExpectClean(played, rate);
}

}  // namespace
}  // namespace tessera
